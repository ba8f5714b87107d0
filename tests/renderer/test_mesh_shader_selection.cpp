// A mesh's shader choice: generated shaders by key, final shaders by lights, user shaders
// that fail, and the vertex layout with its warnings.
#include "RendererFixture.h"
#include "renderer/MeshShaderSelection.h"
#include "renderer/ShaderRegistry.h"

namespace orbix::test {
namespace {

// SelectMeshShader keeps its state in choice_ between calls: the chosen shader, which may be a
// template, and the final one that is drawn with. The tests call it repeatedly with changed input
// and watch what is kept, replaced or released.
class MeshShaderSelection : public RendererFixture {
  protected:
    void TearDown() override {
        // choice_ holds counted references, so they are given back before the base class tears
        // down.
        ReleaseMeshShaders(choice_);
        RendererFixture::TearDown();
    }
    MeshShaderChoice choice_;
    // Written by each SelectMeshShader call: true when the shader changed and the vertex layout
    // has to be rebuilt, false when the old layout still fits.
    bool stale_ = false;
};

TEST_F(MeshShaderSelection, UnlitMeshDrawsWithItsGeneratedShaderDirectly) {
    MeshShaderDesc d;
    d.hasUV = d.texture0 = true;
    Shader* s = SelectMeshShader(choice_, d, {}, stale_);
    ASSERT_NE(s, nullptr) << reports_.LastError();
    EXPECT_TRUE(stale_);
    EXPECT_EQ(s, choice_.chosen);
    EXPECT_EQ(s->RefCount(), 2) << "held as chosen and as final";
    EXPECT_EQ(SelectMeshShader(choice_, d, {}, stale_), s);
    EXPECT_FALSE(stale_) << "nothing changed, the layout stays";
}

TEST_F(MeshShaderSelection, LitMeshFollowsLightCountsAndChangedDescriptions) {
    MeshShaderDesc d;
    d.hasNormals = d.lightMode = true;
    MeshLighting lights;
    lights.vertexLights = 2;
    Shader* first = SelectMeshShader(choice_, d, lights, stale_);
    ASSERT_NE(first, nullptr) << reports_.LastError();
    // For a lit mesh the two roles part: chosen is the template, and the returned shader is made
    // from it.
    EXPECT_EQ(first->baseShader, choice_.chosen);
    EXPECT_TRUE(stale_);

    lights.vertexLights = 3;
    Shader* second = SelectMeshShader(choice_, d, lights, stale_);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(stale_);
    // Reading the count after the release relies on a generated shader staying alive with no
    // references left.
    EXPECT_EQ(first->RefCount(), 0) << "the old final shader was released";

    Shader* template1 = choice_.chosen;
    // One changed flag makes a different description, so the template itself is swapped this time,
    // not just the final shader.
    d.hasUV = true;
    ASSERT_NE(SelectMeshShader(choice_, d, lights, stale_), nullptr);
    EXPECT_NE(choice_.chosen, template1) << "a new description picks another generated shader";
    EXPECT_EQ(template1->RefCount(), 0);
}

TEST_F(MeshShaderSelection, UserTemplateGetsItsFinalShaderWithFog) {
    const uint32_t id =
        LoadShaderFromString("attribute vec3 position;\nvarying vec3 posVarying;\n"
                             "void main() { gl_Position = vec4(position,1.0); posVarying = position; }\n",
                             "varying vec3 posVarying;\nvec3 ApplyFog( vec3 color, vec3 pointPos );\n"
                             "void main() { gl_FragColor = vec4(ApplyFog(vec3(1.0), posVarying), 1.0); }\n");
    ASSERT_NE(id, 0u);
    choice_.chosen = ShaderRegistry().Find(id);
    // The test stores the shader by hand, so it must also add the reference that
    // ReleaseMeshShaders takes away in TearDown.
    choice_.chosen->AddRef();
    EngineConstants().fogOn = true;
    Shader* final = SelectMeshShader(choice_, MeshShaderDesc{}, {}, stale_);
    // Fog goes off again before the first assertion that could leave the test, because this
    // class's TearDown does not reset it.
    EngineConstants().fogOn = false;
    ASSERT_NE(final, nullptr) << reports_.LastError();
    EXPECT_EQ(choice_.chosen, ShaderRegistry().Find(id)) << "a user shader is kept";
    // Finding this line in the source shows that the fog calculation was added to the user's text,
    // not just a stub.
    EXPECT_NE(final->pixelSource.find("vec3 fogColor = mix(fogColor1, fogColor2, pow(sunPoint,24.0));"),
              std::string::npos);
}

TEST_F(MeshShaderSelection, BrokenUserTemplateIsReplacedByTheGeneratedShader) {
    // The template itself is fine text, but its final shader cannot compile.
    const uint32_t id =
        LoadShaderFromString("attribute vec3 position;\nvoid main() { gl_Position = vec4(position,1.0); }\n",
                             "vec3 ApplyFog( vec3 color, vec3 pointPos );\nvoid main() { gl_FragColor = "
                             "vec4(ApplyFog(1.0), 1.0); }\n");
    // Loading succeeds because a template is not compiled yet. The mistake, ApplyFog called with
    // one argument instead of two, comes to light when the final shader is built.
    ASSERT_NE(id, 0u);
    Shader* user = ShaderRegistry().Find(id);
    choice_.chosen = user;
    user->AddRef();
    // The failing call itself returns null and clears the choice, so a caller has to cope with one
    // selection that yields no shader.
    EXPECT_EQ(SelectMeshShader(choice_, MeshShaderDesc{}, {}, stale_), nullptr);
    ASSERT_FALSE(reports_.messages.empty());
    EXPECT_EQ(reports_.messages.back(),
              "Invalid shader was removed and replaced with a system generated one");
    EXPECT_FALSE(user->IsValid());
    EXPECT_EQ(choice_.chosen, nullptr);

    // With chosen now null, the next call starts afresh from the description and gets the
    // generated shader.
    Shader* next = SelectMeshShader(choice_, MeshShaderDesc{}, {}, stale_);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->vertexName, "Generated 3D Shader");
}

TEST_F(MeshShaderSelection, LayoutTakesOffsetsByKindAndNameAndWarns) {
    // All three attributes feed an output, so a compiler has no reason to drop one as unused.
    Shader* shader = Keep(renderer_->LoadShader(
        "attribute vec3 position;\nattribute vec2 uv;\nattribute float weight;\nvarying float w;\n"
        "void main() { gl_Position = vec4(position,1.0) + vec4(uv, 0.0, 0.0); w = weight; }\n",
        "varying float w;\nvoid main() { gl_FragColor = vec4(w); }\n", "layout test", "layout test"));
    ASSERT_NE(shader, nullptr) << reports_.LastError();
    // Each entry gives kind, name, byte offset and component count. The uv entry offers 3
    // components where the shader takes a vec2, which provokes the warning; the custom attribute
    // can be matched by its name alone.
    const std::vector<MeshVertexAttribute> attributes = {
        {kAttribPosition, "", 0, 3}, {kAttribUV, "", 12, 3}, {kAttribCustom, "weight", 24, 1}};
    VertexLayout layout = BuildVertexLayout(*shader, attributes, 28, kPrimTriangles, 42);
    ASSERT_EQ(layout.attributeCount, shader->attributes.size());
    EXPECT_EQ(layout.stride, 28);
    // The shader's attribute order is not assumed, so the expected offset is picked by kind: 0, 12
    // or 24.
    for (size_t i = 0; i < shader->attributes.size(); ++i) {
        const ShaderAttribute& a = shader->attributes[i];
        const uint16_t expected = a.kind == kAttribPosition ? 0 : (a.kind == kAttribUV ? 12 : 24);
        EXPECT_EQ(layout.offsets[i], expected) << i;
    }
    // A mismatch is a warning and not a failure: the layout above is complete, and position and
    // weight add no messages.
    ASSERT_EQ(reports_.messages.size(), 1u);
    EXPECT_EQ(reports_.messages[0],
              "Shader \"layout test\" attribute \"uv\" has a different number of components "
              "than the vertices in object 42 provide, this shader may fail to display the "
              "object");

    // The object now offers just a position, leaving uv and weight without a source; the layout is
    // still built and the problem is reported as a message.
    BuildVertexLayout(*shader, {{kAttribPosition, "", 0, 3}}, 12, kPrimTriangles, 7);
    EXPECT_EQ(reports_.messages.back(),
              "Shader \"layout test\" requires vertex attributes that object 7 does not "
              "provide, this shader may fail to display the object");
}

} // namespace
} // namespace orbix::test

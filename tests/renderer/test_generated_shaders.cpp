// Every generated mesh and final shader variant the engine can ask for compiles and links on
// the device, generated shaders are shared by key, and templates pass on their constants.
#include <algorithm>
#include <vector>

#include "RendererFixture.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderRegistry.h"

namespace orbix::test {
namespace {

// Tests for shaders built from mesh descriptions. A description leads to a mesh shader; if that is
// a template, a second step turns it into a final shader for given light counts, shadows and fog.
// Those last settings live in the engine-wide constants, which the tests change.
class GeneratedShaders : public RendererFixture {
  protected:
    // Final() leaves its shadow and fog settings behind in the engine-wide constants. They are set
    // back here so that a later test does not inherit them.
    void TearDown() override {
        EngineShaderConstants& c = EngineConstants();
        c.shadowMode = c.shadowSmoothing = 0;
        c.fogOn = c.fogSingleColour = false;
        RendererFixture::TearDown();
    }

    // The mesh descriptions the game and the engine produce: plain, textured, coloured, lit,
    // normal-mapped (with and without tangents), skinned, light-mapped, alpha-masked, fogged.
    static std::vector<std::pair<std::string, MeshShaderDesc>> MeshVariants() {
        std::vector<std::pair<std::string, MeshShaderDesc>> out;
        // Each variant starts from a default description, so a lambda lists just the fields that
        // differ. The name serves to label failures.
        auto add = [&](const std::string& name, auto&& edit) {
            MeshShaderDesc d;
            edit(d);
            out.emplace_back(name, d);
        };
        add("plain", [](MeshShaderDesc&) {});
        add("colours", [](MeshShaderDesc& d) { d.hasColors = true; });
        add("uv texture", [](MeshShaderDesc& d) { d.hasUV = d.texture0 = true; });
        add("uv sub-rectangle", [](MeshShaderDesc& d) { d.hasUV = d.texture0 = d.texture0SubRect = true; });
        add("alpha mask", [](MeshShaderDesc& d) { d.hasUV = d.texture0 = d.alphaMask = true; });
        add("two textures uv1", [](MeshShaderDesc& d) {
            d.hasUV = d.hasUV1 = d.texture0 = d.texture1 = d.texture1SubRect = true;
        });
        add("light map unlit", [](MeshShaderDesc& d) {
            d.hasUV = d.hasUV1 = d.texture0 = d.texture1 = d.texture1LightMap = true;
        });
        // The flags disagree on purpose: a second texture but no coordinates to sample it with. It
        // must still build, and as it is neither lit nor fogged it is compiled directly.
        add("texture1 without uvs", [](MeshShaderDesc& d) { d.texture1 = true; });
        add("fog only", [](MeshShaderDesc& d) { d.fog = d.hasUV = d.texture0 = true; });
        // Fog alone is enough to make a template, even without lighting; the same kind of mesh
        // without fog follows as the next variant.
        add("skinned unlit fog", [](MeshShaderDesc& d) { d.boneCount = 20, d.fog = true; });
        add("skinned unlit", [](MeshShaderDesc& d) { d.boneCount = 4; });
        add("lit", [](MeshShaderDesc& d) { d.hasNormals = d.lightMode = true; });
        add("lit textured fog colours", [](MeshShaderDesc& d) {
            d.hasNormals = d.lightMode = d.hasUV = d.texture0 = d.fog = d.hasColors = true;
        });
        add("lit light map", [](MeshShaderDesc& d) {
            d.hasNormals = d.lightMode = d.hasUV = d.hasUV1 = d.texture1 = d.texture1LightMap = true;
        });
        // Normal mapping without tangents in the vertices; the next variant supplies them, so both
        // ways of getting the tangent frame are built.
        add("normal map generated tangents", [](MeshShaderDesc& d) {
            d.hasNormals = d.lightMode = d.normalMap = d.hasUV = d.texture0 = true;
        });
        add("normal map with tangents and sub-rect", [](MeshShaderDesc& d) {
            d.hasNormals = d.lightMode = d.normalMap = d.hasTangentAndBinormal = d.hasUV = d.texture0 = true;
            d.texture2SubRect = true;
        });
        add("normal map on uv1",
            [](MeshShaderDesc& d) { d.hasNormals = d.lightMode = d.normalMap = d.hasUV = d.hasUV1 = true; });
        add("skinned lit normal map", [](MeshShaderDesc& d) {
            d.hasNormals = d.lightMode = d.normalMap = d.hasTangentAndBinormal = d.hasUV = d.texture0 = true;
            d.boneCount = 30;
        });
        add("skinned lit alpha fog", [](MeshShaderDesc& d) {
            d.hasNormals = d.lightMode = d.hasUV = d.texture0 = d.alphaMask = d.fog = true;
            d.boneCount = 8;
        });
        return out;
    }

    // A final shader under the given engine-wide settings; null after a failure.
    Shader* Final(Shader* base, int v, int p, int mode, int smoothing, bool fog, bool singleColour,
                  bool normalMap) {
        // Fog is not an argument of GetFinalShader, yet it changes which shader comes back, so the
        // engine-wide values have to be written before the call. They stay in force until the next
        // Final() or TearDown.
        EngineShaderConstants& c = EngineConstants();
        c.shadowMode = mode;
        c.shadowSmoothing = smoothing;
        c.fogOn = fog;
        c.fogSingleColour = singleColour;
        // Mode 0 means no shadows, so the shadow argument is derived from the mode and the two
        // cannot contradict each other.
        return GetFinalShader(base, mode != 0, v, p, true, normalMap);
    }
};

TEST_F(GeneratedShaders, EveryMeshVariantBuildsAndEveryTemplateFinishes) {
    for (const auto& [name, desc] : MeshVariants()) {
        Shader* mesh = GetMeshShader(desc);
        ASSERT_NE(mesh, nullptr) << name << ": " << reports_.LastError();
        EXPECT_TRUE(mesh->IsValid()) << name;
        EXPECT_EQ(mesh->key, MeshShaderKey(desc)) << name;
        EXPECT_FALSE(mesh->HasFlag(kShaderCustom)) << name;
        // Lights and fog are settled later than the mesh description, so a lit or fogged mesh
        // shader is a template. For example "colours" is complete at once, while "fog only" needs
        // a final shader.
        const bool needsFinal = desc.Lit() || desc.fog;
        EXPECT_EQ(mesh->IsTemplate(), needsFinal) << name;
        if (!needsFinal) {
            // Renderer data marks a shader that has been compiled; templates have none, as the
            // user-template test below checks.
            EXPECT_NE(mesh->rendererData, nullptr) << name << " is compiled directly";
            continue;
        }
        // One typical setting per template: 2 vertex lights, 1 pixel light, shadow mode 1 with
        // smoothing 1, and two-coloured fog. The next test varies these values.
        Shader* final = Final(mesh, 2, 1, 1, 1, true, false, desc.NormalMapped());
        ASSERT_NE(final, nullptr) << name << ": " << reports_.LastError();
        EXPECT_EQ(final->baseShader, mesh);
        EXPECT_EQ(final->vertexName, "Internal Generated 3D Shader");
    }
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

TEST_F(GeneratedShaders, LitTemplateCompilesForEveryLightCountShadowModeAndFog) {
    MeshShaderDesc d;
    d.hasNormals = d.lightMode = d.hasUV = d.texture0 = d.fog = true;
    Shader* mesh = GetMeshShader(d);
    ASSERT_NE(mesh, nullptr);
    // The vertex and pixel light counts are varied one at a time with the rest held fixed, which
    // takes 9 + 5 shaders instead of every pairing.
    for (int v = 0; v <= 8; ++v) {
        EXPECT_NE(Final(mesh, v, 0, 0, 0, true, false, false), nullptr) << "vertex lights " << v;
    }
    for (int p = 0; p <= 4; ++p) {
        EXPECT_NE(Final(mesh, 0, p, 0, 0, false, false, false), nullptr) << "pixel lights " << p;
    }
    // Shadow mode, smoothing and normal mapping are crossed in full: 4 x 5 x 2 = 40 combinations.
    // Mode 0 with smoothing above 0 is among them and must build too.
    for (int mode = 0; mode <= 3; ++mode) {
        for (int smoothing = 0; smoothing <= 4; ++smoothing) {
            for (bool normalMap : {false, true}) {
                EXPECT_NE(Final(mesh, 4, 2, mode, smoothing, true, false, normalMap), nullptr)
                    << "shadow mode " << mode << " smoothing " << smoothing << " normal map " << normalMap;
            }
        }
    }
    EXPECT_NE(Final(mesh, 1, 1, 0, 0, true, true, false), nullptr) << "single-coloured fog";
    EXPECT_NE(Final(mesh, 1, 1, 0, 0, false, false, false), nullptr) << "fog off";
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

TEST_F(GeneratedShaders, SharedByKeyAndClampedLightCounts) {
    MeshShaderDesc d;
    d.hasNormals = d.lightMode = true;
    Shader* mesh = GetMeshShader(d);
    ASSERT_NE(mesh, nullptr);
    // Comparing pointers shows that an equal description finds the existing shader instead of
    // making a second one.
    EXPECT_EQ(GetMeshShader(d), mesh);

    Shader* many = Final(mesh, 10, 6, 0, 0, false, false, false);
    ASSERT_NE(many, nullptr) << reports_.LastError();
    EXPECT_EQ(Final(mesh, 8, 4, 0, 0, false, false, false), many) << "10 and 6 lights are made as 8 and 4";
    // Pins the packed key to 4 x 256 + 9 = 1033. A change in how the key is put together fails
    // here, even if sharing still works.
    EXPECT_EQ(many->key, (4u << 8) | 9u);
    // The array sizes in the generated text show that the limits of 8 and 4 reached the source,
    // not just the key.
    EXPECT_NE(many->vertexSource.find("uniform vec4 orbix_VSLightPos[8];"), std::string::npos);
    EXPECT_NE(many->pixelSource.find("uniform vec4 orbix_PSLightPos[4];"), std::string::npos);
    EXPECT_NE(Final(mesh, 1, 0, 0, 0, false, false, false), many);
}

TEST_F(GeneratedShaders, FirstFinalShaderBringsEveryPixelLightCountOfItsSettings) {
    MeshShaderDesc d;
    d.hasNormals = d.lightMode = d.fog = true;
    Shader* mesh = GetMeshShader(d);
    ASSERT_NE(mesh, nullptr);
    // Walks the list of all live shaders and keeps those made from this template, so that shaders
    // from elsewhere do not disturb the counts.
    auto finals = [mesh] {
        std::vector<Shader*> out;
        for (Shader* s = Shader::First(); s; s = s->Next())
            if (s->baseShader == mesh) out.push_back(s);
        return out;
    };
    // A single request, for 2 pixel lights, is what sets off the whole group of five.
    ASSERT_NE(Final(mesh, 1, 2, 0, 0, true, false, false), nullptr) << reports_.LastError();
    const std::vector<Shader*> made = finals();
    EXPECT_EQ(made.size(), 5u) << "pixel-light counts 0 to 4";
    for (int p = 0; p <= 4; ++p) {
        Shader* final = Final(mesh, 1, p, 0, 0, true, false, false);
        // Each count must return a shader from the snapshot taken after the first request, not a
        // newly built one.
        EXPECT_NE(std::find(made.begin(), made.end(), final), made.end()) << "pixel lights " << p;
        ASSERT_NE(final, nullptr);
        EXPECT_TRUE(final->IsValid()) << "pixel lights " << p;
    }
    EXPECT_EQ(finals().size(), 5u) << "no count is made twice";

    // Other settings are not guessed: fog off is made when asked for, with its own counts.
    ASSERT_NE(Final(mesh, 1, 0, 0, 0, false, false, false), nullptr);
    // The five shaders with fog remain and five without fog join them: 5 + 5 = 10.
    EXPECT_EQ(finals().size(), 10u);
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

TEST_F(GeneratedShaders, TemplateConstantSetBeforeTheFinalShaderReachesIt) {
    // A user template: its pixel stage calls ApplyFog and reads a user uniform.
    const uint32_t id = LoadShaderFromString(
        "attribute vec3 position;\nvarying vec3 posVarying;\n"
        "void main() { gl_Position = vec4(position,1.0); posVarying = position; }\n",
        "uniform vec4 tint;\nvarying vec3 posVarying;\nvec3 ApplyFog( vec3 color, vec3 pointPos );\n"
        "void main() { gl_FragColor = vec4(ApplyFog(tint.rgb, posVarying), 1.0); }\n");
    ASSERT_NE(id, 0u) << reports_.LastError();
    Shader* user = ShaderRegistry().Find(id);
    // The source declares ApplyFog without a body, so it cannot be linked as it stands. The body
    // comes with the final shader, which is what makes this a template.
    ASSERT_TRUE(user->IsTemplate());
    EXPECT_EQ(user->rendererData, nullptr) << "a template is not compiled";
    // At this moment no compiled shader exists to receive the value, so the template has to
    // remember it for later.
    SetShaderConstantByName(id, "tint", 0.0f, 1.0f, 0.0f, 1.0f);

    Shader* final = Final(user, 0, 0, 0, 0, false, false, false);
    ASSERT_NE(final, nullptr) << reports_.LastError();
    EXPECT_TRUE(final->HasFlag(kShaderCustom)) << "inherited from the template";
    // With fog off ApplyFog leaves the colour alone, so the tint should arrive unchanged: pure
    // green.
    ASSERT_EQ(Draw(final, Quad(-1, -1, 1, 1, {0, 0, 0, 0}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 255, 0, 255}));

    // The constant is changed through the template's id while the same final shader is drawn
    // again, without being requested anew.
    SetShaderConstantByName(id, "tint", 1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(Draw(final, Quad(-1, -1, 1, 1, {0, 0, 0, 0}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255})) << "later changes to the template's constant follow";
}

TEST_F(GeneratedShaders, LitMeshDrawsWithWorldMatrixAndLights) {
    // Unlit-by-default check of the whole generated path: a lit mesh facing the light is
    // brighter than one facing away.
    MeshShaderDesc d;
    d.hasNormals = d.lightMode = true;
    // Zero vertex and pixel lights leave the directional light and the ambient term as the sources
    // of brightness.
    Shader* final = Final(GetMeshShader(d), 0, 0, 0, 0, false, false, false);
    ASSERT_NE(final, nullptr) << reports_.LastError();
    EngineShaderConstants& c = EngineConstants();
    c.dLightDir.SetVector3(0, 0, 1); // shining along +z, onto surfaces whose normal is -z
    c.dLightColor.SetVector3(1, 1, 1);
    c.lightAmbient.SetVector3(0.1f, 0.1f, 0.1f);

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float normal3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ShaderConstantValue world(kConstantBuiltIn, kBuiltInWorld),
        worldNormal(kConstantBuiltIn, kBuiltInWorldNormal);
    ShaderConstantValue diffuse(kConstantBuiltIn, kBuiltInMeshDiffuse),
        emissive(kConstantBuiltIn, kBuiltInMeshEmissive);
    world.SetMatrix4(identity);
    worldNormal.SetMatrix3(normal3);
    diffuse.SetVector4(1, 1, 1, 1);
    emissive.SetVector4(0, 0, 0, 0);
    // The array holds pointers to the locals above, so they must stay alive through both draws.
    ShaderConstantValue* items[] = {&world, &worldNormal, &diffuse, &emissive};

    // position (3) + normal (3) per vertex.
    struct PN {
        float x, y, z, nx, ny, nz;
    };
    auto quad = [&](float x0, float x1, float nz) {
        const PN v[6] = {{x0, -1, 0, 0, 0, nz}, {x1, -1, 0, 0, 0, nz}, {x1, 1, 0, 0, 0, nz},
                         {x0, -1, 0, 0, 0, nz}, {x1, 1, 0, 0, 0, nz},  {x0, 1, 0, 0, 0, nz}};
        RendererVertices* b = nullptr;
        // The stride is 6 floats, 24 bytes, and the cast below relies on PN being nothing but
        // those floats in a row. The buffer is also entered in the fixture's list.
        renderer_->CreateVertices(sizeof(PN), &b);
        renderer_->SetVertices(b, reinterpret_cast<const float*>(v), 6);
        buffers_.push_back(b);
        return b;
    };
    VertexLayout layout;
    layout.stride = sizeof(PN);
    layout.attributeCount = static_cast<uint8_t>(final->attributes.size());
    // The shader decides the order of its attributes, so offsets are looked up by kind. The normal
    // starts after three floats, at byte 12; whatever is not a normal gets offset 0, where the
    // position is.
    for (size_t i = 0; i < final->attributes.size(); ++i)
        layout.offsets[i] = final->attributes[i].kind == kAttribNormal ? offsetof(PN, nx) : 0;

    // Two side-by-side quads differ in their normal: the left one points to -z, against the light,
    // the right one to +z, away from it.
    for (auto [x0, x1, nz] : {std::tuple{-1.0f, 0.0f, -1.0f}, std::tuple{0.0f, 1.0f, 1.0f}}) {
        renderer_->BindPipeline(nullptr, final, Opaque(), layout, nullptr);
        ASSERT_EQ(renderer_->BindShaderConstants(nullptr, final, {items, 4}, {}, nullptr, nullptr), 0);
        ASSERT_EQ(renderer_->DrawVertices(nullptr, quad(x0, x1, nz), -1), 0);
    }
    // 0.1 ambient + 1 direct = 1.1, which the target clamps to 255. On the right just the ambient
    // remains: 0.1 x 255 = 25.5, hence 26 with a tolerance of 3.
    EXPECT_GT(Pixel(16, 32)[0], 240) << "facing the light: ambient + full light";
    EXPECT_NEAR(Pixel(48, 32)[0], 26, 3) << "facing away: ambient only";
}

} // namespace
} // namespace orbix::test

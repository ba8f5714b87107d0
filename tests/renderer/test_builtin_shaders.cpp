// Every built-in shader compiles on the device and draws what it is meant to.
#include "RendererFixture.h"
#include "renderer/ShaderConstants.h"

namespace orbix::test {
namespace {

class BuiltInShaders : public RendererFixture {
  protected:
    // A 2x1 texture: left texel red with alpha 255, right texel green with alpha 64.
    RendererImage* TwoTexels() {
        // Nearest filtering keeps the texels from blending, so each half of a full-screen quad has
        // one flat colour and can be probed anywhere away from the middle.
        return Image(2, 1, {255, 0, 0, 255, 0, 255, 0, 64}, kImageMinNearest | kImageMagNearest);
    }
};

TEST_F(BuiltInShaders, EveryFactoryMakesAValidShader) {
    using Factory = Shader* (Renderer::*)();
    // The text is compared with the shader's vertexName below, so it has to match the engine's
    // name exactly.
    const std::pair<const char*, Factory> factories[] = {
        {"Default Color Shader", &Renderer::MakeColorShader},
        {"Default TexColor Shader", &Renderer::MakeTexColorShader},
        {"Default Texture Shader", &Renderer::MakeTextureShader},
        {"Default Font Shader", &Renderer::MakeFontShader},
        {"Shadow Shader", &Renderer::MakeShadowShader},
        {"Shadow Alpha Mask Shader", &Renderer::MakeShadowAlphaMaskShader},
        {"Default 3D Particles Tex Shader", &Renderer::Make3DParticlesTexShader},
        {"Default 3D Particles Color Shader", &Renderer::Make3DParticlesColorShader},
        {"Default Quad Shader", &Renderer::MakeQuadShader},
        {"Default SkyBox Sun Shader", &Renderer::MakeSkyBoxSunShader},
        {"Default SkyBox Shader", &Renderer::MakeSkyBoxShader},
    };
    for (const auto& [name, factory] : factories) {
        // The member pointer is applied to the raw pointer from get(), because the standard smart
        // pointers have no ->* operator.
        Shader* shader = Keep((renderer_.get()->*factory)());
        ASSERT_NE(shader, nullptr) << name << ": " << reports_.LastError();
        EXPECT_TRUE(shader->IsValid()) << name;
        EXPECT_EQ(shader->vertexName, name);
        EXPECT_TRUE(shader->HasFlag(kShaderBuiltIn)) << name;
    }
    // These factories take a bone count and so do not fit the table's signature; a single bone and
    // a larger count are tried.
    for (uint32_t bones : {1u, 32u}) {
        EXPECT_NE(Keep(renderer_->MakeShadowBoneShader(bones)), nullptr) << reports_.LastError();
        EXPECT_NE(Keep(renderer_->MakeShadowBoneAlphaMaskShader(bones)), nullptr) << reports_.LastError();
    }
    // Null is the expected result for these two, and it must come without an error, since the list
    // is checked for being empty right after.
    EXPECT_EQ(renderer_->MakeVideoShader(), nullptr);
    EXPECT_EQ(renderer_->MakeCameraShader(), nullptr);
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

TEST_F(BuiltInShaders, ColorShaderDrawsVertexColour) {
    Shader* shader = Keep(renderer_->MakeColorShader());
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 0, 1, {10, 200, 30, 255}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(10, 32), {10, 200, 30, 255}));
    EXPECT_TRUE(Near(Pixel(50, 32), {0, 0, 0, 255})) << "the right half stays clear";
}

TEST_F(BuiltInShaders, TexColorShaderMultipliesTextureByColour) {
    Shader* shader = Keep(renderer_->MakeTexColorShader());
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 1, 1, {255, 255, 255, 128}), Opaque(), TwoTexels()), 0);
    // Nothing is blended, so the target holds the shader's own alpha. Left: 255 x 128 / 255 = 128.
    // Right: 64 x 128 / 255 = 32, rounded.
    EXPECT_TRUE(Near(Pixel(10, 32), {255, 0, 0, 128}));
    EXPECT_TRUE(Near(Pixel(50, 32), {0, 255, 0, 32}));
}

TEST_F(BuiltInShaders, FontShaderTakesOnlyAlphaFromTheTexture) {
    Shader* shader = Keep(renderer_->MakeFontShader());
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 1, 1, {0, 0, 255, 255}), Opaque(), TwoTexels()), 0);
    // The texels are red and green, yet the result stays the blue of the vertices; the texture
    // shows up just in the alpha values 255 and 64.
    EXPECT_TRUE(Near(Pixel(10, 32), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Pixel(50, 32), {0, 0, 255, 64}));
}

TEST_F(BuiltInShaders, QuadShaderFillsTheScreenFromTexture) {
    Shader* shader = Keep(renderer_->MakeQuadShader());
    ASSERT_NE(shader, nullptr);
    // The full-screen stage derives uv from the position; uv (0,0) maps to the top-left.
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 1, 1, {0, 0, 0, 0}), Opaque(), TwoTexels()), 0);
    // The vertex colours are all zero, so these texel colours can appear only if the shader
    // ignores them.
    EXPECT_TRUE(Near(Pixel(5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(60, 60), {0, 255, 0, 64}));
}

TEST_F(BuiltInShaders, ParticleShaderUsesTheCameraViewProjection) {
    Shader* shader = Keep(renderer_->Make3DParticlesColorShader());
    ASSERT_NE(shader, nullptr);
    // Moves everything half the screen to the right.
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    // The translation sits in elements 12 to 14. Clip space is 2 units wide, so x + 1 moves the
    // quad from -1..0 to 0..1. The matrix goes into the engine-wide constants rather than into the
    // draw call.
    EngineConstants().cameraViewProj.SetMatrix4(shift);
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 0, 1, {255, 255, 0, 255}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(10, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(50, 32), {255, 255, 0, 255}));
}

TEST_F(BuiltInShaders, ShadowShaderPlacesGeometryWithWorldAndShadowProjection) {
    Shader* shader = Keep(renderer_->MakeShadowShader());
    Shader* colour = Keep(renderer_->MakeColorShader());
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(colour, nullptr);
    // A caster writes depth only, so its placement is read back through the depth test: a
    // later quad drawn with "greater" shows only where the caster wrote nearer depth.
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5f, 0, 0, 1}; // shift left
    ShaderConstantValue worldConstant(kConstantBuiltIn, kBuiltInWorld);
    // The caster spans x from -0.5 to 0.5; the shift of -0.5 should place it over -1..0, the left
    // half. The draw calls take pointers, so this constant has to live until they are done.
    worldConstant.SetMatrix4(world);
    ShaderConstantValue* items[] = {&worldConstant};
    RenderState caster;
    // The caster must write depth, as this is the sole trace it leaves. Culling is off so that the
    // winding of the quad cannot hide it.
    caster.SetDepth(true, true, kDepthLess);
    caster.SetCull(kCullNone);
    renderer_->BindPipeline(nullptr, shader, caster, LayoutFor(*shader), nullptr);
    ASSERT_EQ(renderer_->BindShaderConstants(nullptr, shader, {items, 1}, {}, nullptr, nullptr), 0);
    ASSERT_EQ(renderer_->DrawVertices(nullptr, Quad(-0.5f, -1, 0.5f, 1, {0, 0, 0, 0}, -0.5f), -1), 0);

    RenderState behind = Opaque();
    // Depth is tested but not written, so this draw reads the caster's result without altering it.
    // The white quad passes where the stored depth is nearer than its own and fails where the
    // cleared depth remains.
    behind.SetDepth(true, false, kDepthGreater);
    ASSERT_EQ(Draw(colour, Quad(-1, -1, 1, 1, {255, 255, 255, 255}), behind), 0);
    // Had the world matrix been ignored, the caster would cover the middle of the screen and this
    // pixel near the left edge would be black.
    EXPECT_TRUE(Near(Pixel(10, 32), {255, 255, 255, 255})) << "the caster covers the left half";
    EXPECT_TRUE(Near(Pixel(54, 32), {0, 0, 0, 255}));
}

} // namespace
} // namespace orbix::test

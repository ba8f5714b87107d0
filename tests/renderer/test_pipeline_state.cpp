// Render-state blocks reach the device: blending, depth, culling and scissor, read back as pixels.
#include "RendererFixture.h"

namespace orbix::test {
namespace {

// Quad() takes its corners in clip space, so (-1, -1, 1, 1) fills the target and Pixel(32, 32)
// reads its middle. A test changes one block of Opaque() and judges the result by colour alone.
class PipelineState : public RendererFixture {
  protected:
    void SetUp() override {
        RendererFixture::SetUp();
        // A fatal assertion in the base SetUp() returns from that function, not from this one.
        // Without this check the next line would use a renderer that was never made.
        if (HasFatalFailure()) return; // no window or renderer
        colour_ = Keep(renderer_->MakeColorShader());
        ASSERT_NE(colour_, nullptr);
    }
    Shader* colour_ = nullptr;
};

struct BlendCase {
    const char* name;
    uint32_t src, dst;
    // Bytes from 0 to 255 in the order red, green, blue, alpha.
    Rgba background, drawn, expected;
};

// In the alpha case the source weighs 128/255 = 0.502, so red is 255 * 0.502 = 128, blue is 255 *
// 0.498 = 127 and alpha is 128 * (1 - 0) + 0 = 128. Taken literally, a source-colour source factor
// would give 64 * 64 / 255 = 16; the expected 64 shows that it counts as one.
TEST_F(PipelineState, BlendFactorsCombineSourceAndTarget) {
    // The target's alpha always blends with (1 - dst alpha, 1): a = src.a * (1 - dst.a) + dst.a.
    const BlendCase cases[] = {
        {"alpha",
         kBlendSrcAlpha,
         kBlendOneMinusSrcAlpha,
         {0, 0, 255, 0},
         {255, 0, 0, 128},
         {128, 0, 127, 128}},
        {"additive", kBlendOne, kBlendOne, {100, 50, 0, 0}, {100, 100, 100, 255}, {200, 150, 100, 255}},
        {"multiply", kBlendDstColor, kBlendZero, {128, 255, 0, 0}, {255, 128, 255, 255}, {128, 128, 0, 255}},
        {"source colour as source is one",
         kBlendSrcColor,
         kBlendZero,
         {0, 0, 0, 0},
         {64, 64, 64, 255},
         {64, 64, 64, 255}},
        {"destination colour as destination is zero",
         kBlendOne,
         kBlendDstColor,
         {200, 200, 200, 0},
         {10, 20, 30, 255},
         {10, 20, 30, 255}},
        {"target alpha kept", kBlendOne, kBlendZero, {0, 0, 0, 255}, {10, 10, 10, 100}, {10, 10, 10, 255}},
    };
    for (const BlendCase& c : cases) {
        // The clear takes floats from 0 to 1 while the table holds bytes. Clearing per case also
        // keeps one blend result out of the next.
        renderer_->ClearRenderTarget(c.background[0] / 255.0f, c.background[1] / 255.0f,
                                     c.background[2] / 255.0f, c.background[3] / 255.0f);
        RenderState state = Opaque();
        state.SetBlend(true, c.src, c.dst);
        ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, c.drawn), state), 0);
        EXPECT_TRUE(Near(Pixel(32, 32), c.expected)) << c.name;
    }
}

TEST_F(PipelineState, BlendingOffWritesTheSourceUnchanged) {
    renderer_->ClearRenderTarget(0, 0, 1, 1);
    RenderState state = Opaque();
    // The factors are set although blending is off. If they were applied, the blue background
    // would show through as 127 and the alpha would come out as 255 instead of 128.
    state.SetBlend(false, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {255, 0, 0, 128}), state), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 128}));
}

// With a depth range of 0 to 1, z = -0.5 is stored as 0.25 and z = 0.5 becomes 0.75. The second
// draw fails because 0.75 <= 0.25 is false.
TEST_F(PipelineState, DepthTestKeepsTheNearerSurface) {
    ASSERT_TRUE(renderer_->windowDepth) << "the renderer reports the window's depth buffer";
    RenderState depth = Opaque();
    // The arguments are test on, write on and the compare function.
    depth.SetDepth(true, true, kDepthLessEqual);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {255, 0, 0, 255}, -0.5f), depth), 0);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 255, 0, 255}, 0.5f), depth), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255})) << "the farther quad is hidden";

    // Opaque() leaves the depth test off, so the stored 0.25 no longer matters to a quad at the
    // same far depth.
    RenderState noDepth = Opaque();
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 0, 255, 255}, 0.5f), noDepth), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 255, 255})) << "without the test it draws over";
}

// The near quad is drawn first but stores no depth. Had it stored 0.25, the far quad at 0.75 would
// fail the less-than test and the pixel would stay red.
TEST_F(PipelineState, DepthWritesOffLeaveTheBufferForLaterDraws) {
    RenderState noWrite = Opaque();
    noWrite.SetDepth(true, false, kDepthLess);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {255, 0, 0, 255}, -0.5f), noWrite), 0);
    RenderState write = Opaque();
    write.SetDepth(true, true, kDepthLess);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 255, 0, 255}, 0.5f), write), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 255, 0, 255}));
}

TEST_F(PipelineState, CullingFollowsWindingAndMode) {
    // Quad() winds counter-clockwise on screen.
    struct CullCase {
        const char* name;
        uint32_t cull;
        bool frontCCW;
        bool visible;
    };
    const CullCase cases[] = {
        {"no culling", kCullNone, false, true},
        {"back culled, front is ccw", kCullBack, true, true},
        {"back culled, front is cw", kCullBack, false, false},
        {"front culled, front is ccw", kCullFront, true, false},
        {"front culled, front is cw", kCullFront, false, true},
    };
    // The same quad is a front face or a back face depending on frontCCW, so both cull modes are
    // tried with both settings. It disappears when its face is the culled one.
    for (const CullCase& c : cases) {
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        RenderState state = Opaque();
        state.SetCull(c.cull);
        state.SetFrontCCW(c.frontCCW);
        ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {255, 255, 255, 255}), state), 0);
        // White on black leaves red at either 255 or 0, so the threshold turns the pixel into a
        // yes or no that compares directly with visible.
        EXPECT_EQ(Pixel(32, 32)[0] > 128, c.visible) << c.name;
    }
}

TEST_F(PipelineState, CullModeThreeLeavesTheDeviceCullingAsItWas) {
    RenderState cullBack = Opaque();
    cullBack.SetCull(kCullBack);
    cullBack.SetFrontCCW(false); // the ccw quad is a back face: culled
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {255, 0, 0, 255}), cullBack), 0);
    // The copy keeps the clockwise front setting, so the cull mode is the one difference between
    // the two draws. If kCullUnchanged switched culling off, the quad would appear in red.
    RenderState unchanged = cullBack;
    unchanged.SetCull(kCullUnchanged);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {255, 0, 0, 255}), unchanged), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0, 255})) << "back-face culling is still on";
}

TEST_F(PipelineState, OwnScissorLimitsTheDraw) {
    RenderState state = Opaque();
    state.SetScissor(0, 0, 16, 64); // the left quarter, in GL window coordinates
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 255, 0, 255}), state), 0);
    // Column 8 lies inside the rectangle's columns 0 to 15, and column 40 lies outside and keeps
    // the black background.
    EXPECT_TRUE(Near(Pixel(8, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(40, 32), {0, 0, 0, 255}));
}

TEST_F(PipelineState, DefaultScissorAppliesUntilSetToZero) {
    // The rectangle covers columns 48 to 63. It applies here because Opaque() brings no scissor of
    // its own.
    renderer_->SetDefaultScissor(48, 0, 16, 64);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 255, 0, 255}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(20, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(56, 32), {0, 255, 0, 255}));

    renderer_->SetDefaultScissor(0, 0, 0, 0);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 0, 255, 255}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(20, 32), {0, 0, 255, 255})) << "all zero turns scissoring off";
}

// glClear obeys an enabled scissor test, so the renderer has to lift the 8 by 8 rectangle left by
// the draw. Column 60 is outside it and turns red just when that happens.
TEST_F(PipelineState, ClearIgnoresTheScissor) {
    RenderState state = Opaque();
    state.SetScissor(0, 0, 8, 8);
    ASSERT_EQ(Draw(colour_, Quad(-1, -1, 1, 1, {0, 255, 0, 255}), state), 0);
    renderer_->ClearRenderTarget(1, 0, 0, 1);
    EXPECT_TRUE(Near(Pixel(60, 5), {255, 0, 0, 255}));
}

TEST_F(PipelineState, ReadScreenPixelsReturnsTheTopRowFirst) {
    ASSERT_EQ(Draw(colour_, Quad(-1, 0, 1, 1, {255, 0, 0, 255}), Opaque()), 0); // upper half
    std::vector<uint8_t> pixels;
    // glReadPixels delivers the bottom row first, so the rows must be turned over on the way to
    // the caller. The half-height quad makes a missing flip visible.
    renderer_->ReadScreenPixels(pixels, 0, 0, kSize, kSize);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize * 4));
    EXPECT_EQ(pixels[0], 255) << "row 0 is the top row";
    // The index skips kSize - 1 full rows of four-byte pixels: 63 * 64 * 4 = 16128, the red byte
    // of the last row's first pixel.
    EXPECT_EQ(pixels[(kSize - 1) * kSize * 4], 0) << "the last row is the bottom";
}

} // namespace
} // namespace orbix::test

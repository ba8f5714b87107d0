// Render targets: window layers, drawn into as the window is and laid over it afterwards, and
// the RenderTarget that holds them and the shadow maps' depth images.
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/FrameState.h"
#include "renderer/RenderTarget.h"
#include "renderer/opengl2/GLCallCounter.h"

namespace orbix::test {
namespace {

class WindowLayers : public RendererFixture {
  protected:
    void SetUp() override {
        RendererFixture::SetUp();
        if (HasFatalFailure()) return; // no window or renderer
        ASSERT_TRUE(CreateBuiltInShaders(*renderer_));
        colour_ = GetBuiltInShader(BuiltInShader::kColor);
        // Clip space is the 2D projection, and the window is all surface.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        EngineConstants().ortho.SetMatrix4(identity);
        Display().surfaceWidth = Display().surfaceHeight = kSize;
    }
    void TearDown() override {
        layer_.Free();
        RendererFixture::TearDown();
    }

    // RGB of a pixel of the bound target, y down.
    Rgba Colour(int x, int y) {
        Rgba pixel = Pixel(x, y);
        pixel[3] = 0;
        return pixel;
    }

    Shader* colour_ = nullptr;
    RenderTarget layer_{RenderTarget::Kind::kWindowLayer};
};

// A quad over the top-left quarter, turning anticlockwise on screen: drawn plainly, and with
// clockwise front faces and back faces culled. A layer shows each as the window does, upright
// and with the same winding (an image target would turn the picture over).
TEST_F(WindowLayers, LayerIsDrawnIntoAsTheWindowIs) {
    RenderState culled = Opaque();
    culled.SetCull(kCullBack);
    culled.SetFrontCCW(false);
    struct Case {
        const char* name;
        RenderState state;
        Rgba onWindow;
    };
    const Case cases[] = {{"plain", Opaque(), {255, 0, 0, 0}}, {"back face culled", culled, {0, 0, 0, 0}}};
    RendererVertices* quad = Quad(-1, 0, 0, 1, {255, 0, 0, 255});
    ASSERT_TRUE(layer_.Ensure(kSize, kSize));
    for (const auto& [name, state, onWindow] : cases) {
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        ASSERT_EQ(Draw(colour_, quad, state), 0);
        const Rgba windowInside = Colour(16, 16), windowOutside = Colour(16, 48);
        ASSERT_EQ(windowInside, onWindow) << name;

        layer_.Bind();
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        ASSERT_EQ(Draw(colour_, quad, state), 0);
        EXPECT_EQ(Colour(16, 16), windowInside) << name;
        EXPECT_EQ(Colour(16, 48), windowOutside) << name;
        BindWindowTarget(*renderer_);
    }
}

// Each case's draws over a blue backdrop, straight onto the window and through a layer laid
// over it: the layer's alpha must keep exactly how much of the backdrop still shows.
TEST_F(WindowLayers, LaidOverTheWindowItGivesWhatDrawingStraightThereGives) {
    RenderState blended = Opaque();
    blended.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    RenderState additive = Opaque();
    additive.SetBlend(true, kBlendOne, kBlendOne);
    RenderState darkening = Opaque();
    darkening.SetBlend(true, kBlendZero, kBlendSrcAlpha);
    struct Step {
        RenderState state;
        Rgba colour;
    };
    struct Case {
        const char* name;
        std::vector<Step> draws;
    };
    const Case cases[] = {
        {"nothing drawn", {}},
        {"opaque with alpha one half", {{Opaque(), {255, 0, 0, 128}}}},
        {"blended", {{blended, {0, 255, 0, 128}}}},
        {"blended twice", {{blended, {0, 255, 0, 128}}, {blended, {255, 0, 0, 64}}}},
        {"additive", {{additive, {100, 0, 0, 255}}}},
        {"blended over additive", {{additive, {100, 0, 0, 255}}, {blended, {0, 255, 0, 192}}}},
        {"darkening by its alpha", {{darkening, {255, 255, 255, 64}}}},
        {"blended over opaque", {{Opaque(), {255, 0, 0, 255}}, {blended, {0, 255, 0, 128}}}},
    };
    ASSERT_TRUE(layer_.Ensure(kSize, kSize));
    for (const Case& c : cases) {
        std::vector<RendererVertices*> quads;
        for (const Step& d : c.draws)
            quads.push_back(Quad(-1, -1, 1, 1, d.colour));
        const auto drawAll = [&] {
            for (size_t i = 0; i < quads.size(); ++i)
                ASSERT_EQ(Draw(colour_, quads[i], c.draws[i].state), 0);
        };

        renderer_->ClearRenderTarget(0, 0, 200 / 255.0f, 1);
        drawAll();
        const Rgba direct = Colour(32, 32);

        layer_.Bind();
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        drawAll();
        BindWindowTarget(*renderer_);
        renderer_->ClearRenderTarget(0, 0, 200 / 255.0f, 1);
        layer_.DrawLayer(-1, 1, 1, -1);
        EXPECT_TRUE(Near(Colour(32, 32), direct)) << c.name;
    }
}

TEST_F(WindowLayers, TargetIsMadeAnewOnlyWhenItsSizeChanges) {
    ASSERT_TRUE(layer_.Ensure(32, 16));
    RendererImage* image = layer_.Image();
    ASSERT_NE(image, nullptr);
    InstallGLCallCounter(*renderer_);
    ResetGLCallCount();
    ASSERT_TRUE(layer_.Ensure(32, 16));
    EXPECT_EQ(GLCallCount(), 0u) << "the same size keeps the target";
    EXPECT_EQ(layer_.Image(), image);

    ASSERT_TRUE(layer_.Ensure(16, 24));
    EXPECT_GT(GLCallCount(), 0u);
    EXPECT_EQ(layer_.Width(), 16u);
    EXPECT_EQ(layer_.Height(), 24u);

    layer_.Free();
    EXPECT_FALSE(layer_.IsMade());
    EXPECT_EQ(layer_.Image(), nullptr);
    EXPECT_EQ(layer_.Width(), 0u);
    EXPECT_FALSE(layer_.Ensure(0, 16));
    EXPECT_FALSE(layer_.IsMade());

    RenderTarget depth(RenderTarget::Kind::kDepthImage);
    EXPECT_TRUE(depth.Ensure(16, 16)) << reports_.LastError();
    EXPECT_NE(depth.Image(), nullptr);
    depth.Free();
}

} // namespace
} // namespace orbix::test

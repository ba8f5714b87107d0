/*
 * Gives each test a hidden OpenGL window with a renderer, the built-in shaders and a started 2D
 * system, then takes them down again. The display state is filled in by hand, so the letterbox
 * does not depend on the machine's screen. A test clears, draws both passes and reads single
 * pixels back, comparing them with a tolerance.
 */
#include "graphics2d/RenderFixture.h"

#include <SDL.h>

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "frame/DisplayMapping.h"
#include "frame/RendererFactory.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/SpriteDrawManager.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "support/TestVideo.h"
#include "tween/TweenRunner.h"

namespace orbix::test {

void RenderFixture::SetUp() {
    SetErrorMode(kErrorRecordOnly);
    // SDL's video stays up for the whole run: quitting it closes the display and unloads the
    // GL driver, after which the leak checker can no longer name (and so suppress) its blocks.
    static const bool videoUp = StartTestVideo(SDL_INIT_VIDEO) == 0;
    ASSERT_TRUE(videoUp) << SDL_GetError();
    SetWindowHintsForRenderer();
    window_ = SDL_CreateWindow("g2d test", 0, 0, kWindowWidth, kWindowHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = StartRenderer(kRenderModeOpenGL2, window_, kWindowWidth, kWindowHeight);
    ASSERT_NE(renderer_, nullptr) << GetLastErrorText();
    SetCurrentRenderer(renderer_.get());
    ASSERT_TRUE(CreateBuiltInShaders(*renderer_));
    ResetEngineConstants(renderer_->invertClipY != 0, kWindowWidth, kWindowHeight);

    DisplayState& d = Display();
    // Display state is shared between tests, so it starts from its defaults here.
    d = DisplayState{};
    d.deviceWidth = d.surfaceWidth = kWindowWidth;
    d.deviceHeight = d.surfaceHeight = kWindowHeight;
    d.virtualWidth = 1920, d.virtualHeight = 1080;
    d.displayAspect = 1920.0f / 1080.0f;
    d.virtualMode = true;
    d.offsetX = 0, d.offsetY = 96;
    // 1024 wide at 16:9 is 576 high, which leaves (768 - 576) / 2 = 96 above and below.
    d.usedWidth = 1024, d.usedHeight = 576;
    // The same bar in virtual units: 96 * 1080 / 576 = 180.
    d.borderX = 0, d.borderY = 96.0f * 1080 / 576;
    d.pixelAspectFactor = 1;
    Store2DProjection(renderer_->invertClipY != 0);
    renderer_->SetViewport(0, 0, kWindowWidth, kWindowHeight);
    renderer_->SetDefaultScissor(0, 0, kWindowWidth, kWindowHeight);
    StartGraphics2D();
}

void RenderFixture::TearDown() {
    // GoogleTest also calls this after a fatal failure in SetUp, hence the null checks on renderer
    // and window. Tweens, 2D state and shaders go while the renderer still exists, and the
    // renderer goes before its window.
    DeleteAllTweens();
    ResetGraphics2D();
    DeleteGeneratedShaders();
    DeleteBuiltInShaders();
    SetCurrentRenderer(nullptr);
    if (renderer_) renderer_->CleanupWindow();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void RenderFixture::Clear(float r, float g, float b) {
    renderer_->ClearRenderTarget(r, g, b, 1);
    renderer_->ClearDepthBuffer();
}

void RenderFixture::DrawFrame() {
    // The pass behind the 3D scene comes first, so the front pass lands on top.
    RenderGraphics2DBehind3D();
    RenderGraphics2DFront();
}

std::array<int, 4> RenderFixture::PixelAt(int x, int y) {
    std::vector<uint8_t> px;
    // The renderer reads in GL window coordinates, which count rows from the bottom.
    renderer_->ReadScreenPixels(px, x, kWindowHeight - 1 - y, 1, 1);
    // -1 is outside the range of a real channel and marks a read that returned too little.
    if (px.size() < 4) return {-1, -1, -1, -1};
    return {px[0], px[1], px[2], px[3]};
}

::testing::AssertionResult ColourNear(const std::array<int, 4>& got, const std::array<int, 3>& want,
                                      int tolerance) {
    // Alpha is not compared.
    for (int k = 0; k < 3; ++k)
        if (std::abs(got[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want (" << want[0] << ", "
                   << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

} // namespace orbix::test

// Where the frame draws the 3D scene at render scale 1 on a window without a depth buffer, as
// a 2D program opens it: into a stand-in for the window with a depth buffer of its own, unless
// something was drawn on the window since its clear, which a stand-in copied over it would
// wipe out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>

#include "frame/EngineWindowFixture.h"
#include "frame/FrameCycle.h"
#include "renderer/Renderer.h"
#include <orbix/Camera.h>
#include <orbix/Frame.h>
#include <orbix/Objects.h>
#include <orbix/Sprites.h>
#include <orbix/Transforms.h>
#include <orbix/Window.h>

namespace orbix::test {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
using Rgb = std::array<int, 3>;

class SceneTargetTest : public EngineWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NE(CurrentRenderer(), nullptr);
        SetSyncRate(0, 0);
        SetVirtualResolution(kWidth, kHeight);
        SetCameraPosition(1, 0, 0, 0);
        SetCameraRotation(1, 0, 0, 0);
    }
    void TearDown() override { ResetEngine(); }

    static uint32_t Box(float x, float z, float size, int r, int g, int b) {
        const uint32_t box = CreateObjectBox(size, size, 1);
        SetObjectPosition(box, x, 0, z);
        SetObjectColor(box, r, g, b, 255);
        SetObjectLightMode(box, 0);
        return box;
    }
    // The colour where the world point (x, 0, z) lands, read from the frame just drawn.
    static Rgb ColourOfWorld(float x, float z) {
        const float sx = GetScreenXFrom3D(x, 0, z), sy = GetScreenYFrom3D(x, 0, z);
        return ColourAt(static_cast<int>(sx), kHeight - 1 - static_cast<int>(sy));
    }
    static Rgb ColourAt(int x, int y) {
        const Pixel p = PixelAt(x, y);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(SceneTargetTest, TheWindowHasNoDepthBufferYetNearObjectsHideFarOnes) {
    // SDL reports a failure, or no bits, for a window without a depth buffer.
    int depthBits = 0;
    const bool known = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0;
    EXPECT_FALSE(known && depthBits > 0) << depthBits << " depth bits";
    EXPECT_FALSE(CurrentRenderer()->windowDepth);

    // The near box first, the far one after it: only depth keeps the far one behind.
    Box(0, 10, 2, 0, 255, 0);
    Box(0, 20, 8, 255, 0, 0);
    Update(0);
    Render();
    EXPECT_EQ(ColourOfWorld(0, 10), (Rgb{0, 255, 0})) << "the near box in front";
    EXPECT_EQ(ColourOfWorld(3, 20), (Rgb{255, 0, 0})) << "the far box around it";
    uint32_t width = 0, height = 0;
    SceneTargetSize(width, height);
    EXPECT_EQ(width, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(height, static_cast<uint32_t>(kHeight));
    Swap();
}

// A sprite drawn on the window before Render in a frame stays behind the scene, and what the
// scene leaves uncovered still shows it.
TEST_F(SceneTargetTest, WhatWasDrawnOnTheWindowBeforeRenderStaysBehindTheScene) {
    Box(0, 10, 2, 0, 255, 0);
    const uint32_t backdrop = CreateSprite(0u);
    SetSpriteSize(backdrop, kWidth, kHeight);
    SetSpriteColor(backdrop, 0, 0, 255, 255);

    // Drawn now, and hidden from the frame's own sprite passes.
    Update(0);
    DrawSprite(backdrop);
    SetSpriteVisible(backdrop, 0);
    Render();
    EXPECT_EQ(ColourOfWorld(0, 10), (Rgb{0, 255, 0})) << "the box over the sprite";
    EXPECT_EQ(ColourAt(20, 20), (Rgb{0, 0, 255})) << "the sprite where the scene is empty";
    Swap();

    // The next frame has nothing drawn before it, and the sprite is gone with the clear.
    Update(0);
    Render();
    EXPECT_EQ(ColourOfWorld(0, 10), (Rgb{0, 255, 0}));
    EXPECT_EQ(ColourAt(20, 20), (Rgb{0, 0, 0}));
    Swap();
}

} // namespace
} // namespace orbix::test

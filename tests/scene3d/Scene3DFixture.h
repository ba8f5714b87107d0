#pragma once
// A real OpenGL window with the 3D scene started on it: 320×240 pixels, virtual canvas the
// same size (no letterbox), camera 1 and the default lights. The scene is drawn, as the frame
// cycle draws it, into a stand-in for the window with a depth buffer of its own (the window
// has none), and pixels are read back from it after a frame of shadow pass and scene.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderer/RenderTarget.h"
#include "renderer/Renderer.h"
#include "renderer/ReportCapture.h"

struct SDL_Window;

namespace orbix::test {

using Rgb = std::array<int, 3>;

class Scene3DFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320, kHeight = 240;
    void SetUp() override;
    void TearDown() override;

    // Shadow pass, clear to the colour, scene.
    void DrawFrame(Rgb clear = {0, 0, 0});
    // Pixel at window coordinates (top row 0), from the stand-in.
    Rgb PixelAt(int x, int y);
    // Pixel where a world point lands on screen.
    Rgb PixelOfWorld(float x, float y, float z);
    // A one-colour image registered under a new ID.
    uint32_t ColourImage(int r, int g, int b, int a = 255);
    // A 2×1 image, left and right texel, sampled nearest.
    uint32_t TwoColourImage(const Rgb& left, const Rgb& right);
    void SavePng(const std::string& path);

    ReportCapture reports_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    RenderTarget scene_{RenderTarget::Kind::kWindowStandIn};
};

::testing::AssertionResult RgbNear(const Rgb& got, const Rgb& want, int tolerance = 8);

} // namespace orbix::test

#pragma once
// A real OpenGL window for pixel tests: a 1920×1080 virtual canvas letterboxed into a
// 1024×768 window (bars of 96 pixels top and bottom), the renderer and its built-in shaders.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/Renderer.h"

struct SDL_Window;

namespace orbix::test {

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWindowWidth = 1024, kWindowHeight = 768;
    void SetUp() override;
    void TearDown() override;

    void Clear(float r = 0, float g = 0, float b = 0);
    // Runs both 2D passes.
    void DrawFrame();
    // Pixel at window coordinates (top row 0) after drawing.
    std::array<int, 4> PixelAt(int x, int y);
    // Window pixel of a virtual coordinate.
    static int PixelX(float vx) { return static_cast<int>(vx * kWindowWidth / 1920.0f); }
    static int PixelY(float vy) { return 96 + static_cast<int>(vy * 576 / 1080.0f); }
    std::array<int, 4> VirtualPixel(float vx, float vy) { return PixelAt(PixelX(vx), PixelY(vy)); }

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<uint8_t> screen_;
};

// Channels within a tolerance of the wanted colour.
::testing::AssertionResult ColourNear(const std::array<int, 4>& got, const std::array<int, 3>& want,
                                      int tolerance = 6);

} // namespace orbix::test

#pragma once
// The engine started once per test program on a real 1024×768 window under the virtual
// display (the OpenGL 2 renderer, a temporary data folder), shared by every suite of the
// program that derives from EngineWindowTest; frames are read back before they are shown.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orbix::test {

using Pixel = std::array<uint8_t, 4>;

// Lets SDL deliver what the window system did, as the message pump would, until `done` holds
// or a deadline generous enough for a loaded machine passes; returns whether it held.
bool DrainEventsUntil(const std::function<bool()>& done);
bool ClientSizeIs(int width, int height);

class EngineWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();

    // The pixel at surface coordinates (rows from the bottom) of what is drawn now.
    static Pixel PixelAt(int x, int y);
    // Runs one frame (Sync) and reads the pixels at `points` before it is shown.
    static std::vector<Pixel> PixelsOfNextFrame(const std::vector<std::pair<int, int>>& points);
    // Runs one frame and reads a rectangle of it (RGBA rows, top row first).
    static std::vector<uint8_t> AreaOfNextFrame(int x, int y, int width, int height);
};

} // namespace orbix::test

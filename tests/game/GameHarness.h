#pragma once
// Drives the real game frame by frame on a real window under the virtual display: the
// engine starts once per test program, each test runs the game's Begin, then feeds input
// through the window procedure and reads back the finished frames and the game's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/FakeClock.h"
#include "graphics2d/codecs/PixelBuffer.h"

namespace zindral::test {

class GameHarness : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The stored high score before the game starts; a negative value means no file.
    virtual int StoredHighScore() const { return 1234; }

    static std::filesystem::path HighScorePath();
    static void WriteHighScore(int value);

    // One pass of the application frame: waiting window messages, then one Loop.
    void Frame();
    void Frames(int count);
    void Seconds(float seconds);
    // A left click at a point of the 1920x1080 canvas.
    void Click(float vx, float vy);
    void PressKey(int code);
    // Runs one frame and returns the picture it presented (top row first).
    orbix::PixelBuffer CaptureFrame();
    // Saves a picture beside the test program for review.
    static void SaveScreenshot(const orbix::PixelBuffer& picture, const std::string& name);
    // The pixel under a canvas point of a captured picture.
    static const uint8_t* PixelAt(const orbix::PixelBuffer& picture, float vx, float vy);

    static inline orbix::test::FakeClock clock;
    static inline std::filesystem::path root;
};

}  // namespace zindral::test

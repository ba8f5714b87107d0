#pragma once
// Drives the real game frame by frame on a real window under the virtual display: the
// engine starts once per test program, each test runs the game's Begin, then feeds input
// through the window procedure and reads back the finished frames and the game's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Game.h"
#include "InputRecording.h"
#include "frame/FakeClock.h"
#include "graphics2d/codecs/PixelBuffer.h"
#include "platform/linux/window/WindowMessage.h"

namespace zindral::test {

class GameHarness : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The stored high score before the game starts; a negative value means no file.
    virtual int StoredHighScore() const { return 1234; }
    // The seed the game's tunnel is built from: one fixed tunnel, so a test meets the same
    // pieces, hazards and enemies on every run (0 would take the time).
    virtual unsigned Seed() const { return 20261216; }

    static std::filesystem::path HighScorePath();
    // The recording of the high score's run, beside it.
    static std::filesystem::path BestRunPath();
    static void WriteHighScore(int value);
    // The settings file beside it; each test starts without one, on the default settings.
    static std::filesystem::path SettingsPath();

    // Starts the game afresh as the program does, its tunnel built from `seed` (0: the time).
    void StartGame(unsigned seed);

    // One pass of the application frame: waiting window messages, then one Loop.
    void Frame();
    void Frames(int count);
    void Seconds(float seconds);
    // A left click at a point of the 1920x1080 canvas.
    void Click(float vx, float vy);
    void PressKey(int code);
    void HoldKey(int code, bool down);
    // Mouse movement in canvas units, as the window system reports it (pointer and motion).
    void MoveMouse(float dxVirtual, float dyVirtual);
    // Queues a message for the next frame, after the display's own; a recording sees it.
    void Inject(const orbix::WindowMessage& message);
    // One frame flown with the autopilot's decisions fed in as mouse and keys (W held to boost,
    // S to brake, Space while it fires).
    void PilotFrame();
    // `count` piloted frames of uneven length, as a loaded machine gives them, with a pause
    // (Escape, then RESUME) halfway.
    void FlyUnevenFramesWithPause(int count);

    // What each frame runs in place of the game's Loop (a recording or replaying loop of
    // SessionReplay.h); empty: Loop.
    void SetLoop(std::function<int(Game&)> loop) { loop_ = std::move(loop); }

    // Recording: every injected message per frame, with the tunnel's seed.
    void StartRecording();
    InputRecording StopRecording();
    // Feeds a recording's frames one by one.
    void Replay(const InputRecording& recording);
    // Renders into a small window instead of the full screen, for long flights.
    static void ShrinkWindow();
    // Runs one frame and returns the picture it presented (top row first); the only frames the
    // harness draws.
    orbix::PixelBuffer CaptureFrame();
    // Saves a picture beside the test program for review.
    static void SaveScreenshot(const orbix::PixelBuffer& picture, const std::string& name);
    // The pixel under a canvas point of a captured picture.
    static const uint8_t* PixelAt(const orbix::PixelBuffer& picture, float vx, float vy);
    // The pixels inside a canvas box of a captured picture whose colour passes `match`.
    static int CountPixels(const orbix::PixelBuffer& picture, float x1, float y1, float x2, float y2,
                           const std::function<bool(const uint8_t*)>& match);

    // The game the harness runs: the one owner of its records, as the program's main is.
    static inline Game game;
    static inline orbix::test::FakeClock clock;
    static inline std::filesystem::path root;

  private:
    void PumpDisplay();
    static void PumpDisplayUntil(const std::function<bool()>& done);
    void MovePointerThere(int x, int y);
    void StartTimingAfresh();

    std::function<int(Game&)> loop_;
    std::optional<InputRecording> recording_;
    bool replaying_ = false;
    std::vector<orbix::WindowMessage> pendingFrame_;
    bool pilotBoosting_ = false;
    bool pilotFiring_ = false;
    bool pilotBraking_ = false;
};

} // namespace zindral::test

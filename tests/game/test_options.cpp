// The options screen as a player meets it: reached from the title and the pause menu, driven by
// the mouse, the keys and a controller; each change seen at work in the game and the engine,
// and the settings file written on leaving, not on each press.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameOnOwnDisplay.h"
#include "VirtualGamepad.h"
#include "audio/AudioSystem.h"
#include "core/FrameState.h"
#include "platform/linux/window/Window.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace orbix;

constexpr int kEscape = 27, kEnter = 13, kUp = 38, kDown = 40, kLeft = 37, kRight = 39;
// The rows from the top, and where a click finds them.
enum Row { kMusic, kEffects, kSensitivity, kInvert, kDisplay, kScale, kFrameRate, kBack };
constexpr float kRowLabelX = 600, kLessArrowX = 1030, kMoreArrowX = 1510;
constexpr float kTitleOptionsX = 225, kTitleOptionsY = 955;

float RowY(Row row) {
    return row == kBack ? 885.0f : 295.0f + 80.0f * row;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Options : public GameOnOwnDisplay<1920, 1080> {
  protected:
    void OpenFromTitle() {
        Click(kTitleOptionsX, kTitleOptionsY);
        ASSERT_EQ(game.session.state, kOptions);
    }
    // Escape, down to OPTIONS, Enter.
    void OpenFromPauseMenuByKeys() {
        PressKey(kEscape);
        ASSERT_EQ(game.session.state, kPaused);
        PressKey(kDown);
        PressKey(kEnter);
        ASSERT_EQ(game.session.state, kOptions);
    }
    void PressKeys(int code, int times) {
        for (int i = 0; i < times; ++i)
            PressKey(code);
    }
    std::string Value(Row row) const { return GetTextString(game.options.values[row]); }
    // Frames until the engine knows the window's size, within a deadline a loaded machine meets.
    bool FramesUntilDeviceSize(int width, int height) {
        const Uint32 deadline = SDL_GetTicks() + 10000;
        while ((GetDeviceWidth() != width || GetDeviceHeight() != height) &&
               !SDL_TICKS_PASSED(SDL_GetTicks(), deadline))
            Frame();
        return GetDeviceWidth() == width && GetDeviceHeight() == height;
    }
    // The pad's button down for the frames the engine needs to see the press, then up again.
    void PressPad(VirtualGamepad& pad, SDL_GameControllerButton button) {
        pad.SetButton(button, true);
        Frames(2);
        pad.SetButton(button, false);
        Frame();
    }
};

TEST_F(Options, KeysChangeTheMusicVolumeAtOnceAndSaveItOnlyOnLeaving) {
    Game& g = game;
    OpenFromPauseMenuByKeys();
    EXPECT_EQ(GetSpriteVisible(g.hud.pauseBoxSprite), 0) << "the options screen replaces the pause menu";
    EXPECT_EQ(Value(kMusic), "100 %");
    PressKey(kLeft);
    PressKey(kLeft);
    EXPECT_EQ(g.settings.musicVolume, 80);
    EXPECT_EQ(Value(kMusic), "80 %");
    EXPECT_EQ(Audio().music.SystemVolume(), 80) << "the music is quieter at once";
    PressKey(kRight);
    EXPECT_EQ(Audio().music.SystemVolume(), 90);
    PressKeys(kRight, 3);
    EXPECT_EQ(Audio().music.SystemVolume(), 100) << "the volume stops at 100";
    PressKeys(kLeft, 2);
    PressKey(kDown);
    PressKey(kLeft);
    EXPECT_EQ(Audio().sounds.GetSystemVolume(), 90) << "the effects' volume on the next row";
    EXPECT_FALSE(fs::exists(SettingsPath())) << "nothing is written while the player is choosing";

    PressKey(kEscape);
    EXPECT_EQ(g.session.state, kPaused) << "back to the menu the screen was opened from";
    EXPECT_EQ(GetSpriteVisible(g.hud.optionsButton), 1);
    EXPECT_EQ(GetSpriteColorRed(g.hud.optionsButton), 255) << "OPTIONS is still the chosen button";
    EXPECT_EQ(GetSpriteColorRed(g.hud.resumeButton), 140);
    const std::string saved = FileText(SettingsPath());
    EXPECT_TRUE(Contains(saved, "music_volume=80\n")) << saved;
    EXPECT_TRUE(Contains(saved, "effects_volume=90\n")) << saved;

    PressKey(kEscape);
    EXPECT_EQ(g.session.state, kReady) << "Escape resumes the title from the pause menu";
}

TEST_F(Options, LeavingWithoutAChangeWritesNothing) {
    OpenFromTitle();
    PressKey(kLeft);
    PressKey(kRight);
    PressKey(kEscape);
    EXPECT_EQ(game.session.state, kReady);
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

// The row and the title's checkbox are one setting: each shows what the other set, and the
// click on the title's OPTIONS button does not start the run.
TEST_F(Options, TheInvertRowAndTheTitleCheckboxAlwaysAgree) {
    Game& g = game;
    OpenFromTitle();
    EXPECT_EQ(GetSpriteExists(g.hud.titleSprite), 1) << "the run did not start";
    Click(kRowLabelX, RowY(kInvert));
    EXPECT_TRUE(g.settings.invertMouse);
    EXPECT_EQ(Value(kInvert), "ON");
    EXPECT_EQ(GetSpriteX(g.hud.invertCheckedSprite), 1400.0f) << "the checkbox ticks with the row";
    EXPECT_EQ(GetSpriteX(g.hud.invertUncheckedSprite), -1000.0f);
    Click(960, RowY(kBack));
    ASSERT_EQ(g.session.state, kReady);
    EXPECT_TRUE(Contains(FileText(SettingsPath()), "invert_mouse=on\n"));

    Click(1400 + GetSpriteWidth(g.hud.invertCheckedSprite) / 2, 920 + 30);
    EXPECT_FALSE(g.settings.invertMouse);
    EXPECT_TRUE(Contains(FileText(SettingsPath()), "invert_mouse=off\n")) << "the checkbox saves too";
    OpenFromTitle();
    EXPECT_EQ(Value(kInvert), "OFF");
}

// The row's arrows step its value either way; a choice goes round.
TEST_F(Options, TheRenderScaleRowSetsTheEngineScale) {
    OpenFromTitle();
    const struct {
        float x;
        const char* shown;
        float scale;
    } steps[] = {
        {kMoreArrowX, "75 %", 0.75f}, {kMoreArrowX, "50 %", 0.5f}, {kMoreArrowX, "AUTO", 1.0f},
        {kMoreArrowX, "100 %", 1.0f}, {kLessArrowX, "AUTO", 1.0f}, {kLessArrowX, "50 %", 0.5f},
    };
    for (const auto& step : steps) {
        Click(step.x, RowY(kScale));
        EXPECT_EQ(Value(kScale), step.shown);
        EXPECT_EQ(GetRenderScale(), step.scale) << step.shown;
    }
    EXPECT_EQ(game.settings.renderScale, RenderScaleChoice::Half);
}

// Auto lowers the scale while frames run slow and raises it again once they keep up.
TEST_F(Options, AutoRenderScaleFollowsTheFrameRate) {
    OpenFromTitle();
    PressKeys(kDown, kScale);
    PressKeys(kLeft, 1);
    ASSERT_EQ(Value(kScale), "AUTO");
    PressKey(kEscape);
    const auto run = [this](float fps, int frames) {
        // The frame's rate and time as the engine measures them, read by the frame's input.
        for (int i = 0; i < frames; ++i) {
            Timing().smoothedFps = fps;
            Timing().frameTime = 1.0f / 64.0f;
            Frame();
        }
    };
    run(60, 1); // whatever the frames before measured is forgotten
    run(40, 32 * 3);
    EXPECT_EQ(GetRenderScale(), 0.625f) << "three steps down in a second and a half";
    run(60, 64 * 3 + 1);
    EXPECT_EQ(GetRenderScale(), 0.75f) << "one step up after three seconds";
}

TEST_F(Options, TheFrameRateCounterShowsInTheLowerRightCorner) {
    const auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; };
    EXPECT_EQ(CountPixels(CaptureFrame(), 1600, 1000, 1920, 1080, yellow), 0);
    OpenFromTitle();
    PressKeys(kUp, 2);
    PressKey(kEnter);
    EXPECT_EQ(Value(kFrameRate), "ON");
    PressKey(kEscape);
    Frame();
    const std::string counter = GetTextString(game.frameRate.counterText);
    EXPECT_TRUE(counter.ends_with(" FPS")) << counter;
    EXPECT_GT(CountPixels(CaptureFrame(), 1600, 1000, 1920, 1080, yellow), 300);
    EXPECT_TRUE(Contains(FileText(SettingsPath()), "frame_rate_counter=on\n"));
}

TEST_F(Options, TheDisplayRowSwitchesBetweenAWindowAndFullScreen) {
    SDL_Window* window = static_cast<SDL_Window*>(GameWindowHandle());
    ASSERT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    OpenFromTitle();
    Click(kRowLabelX, RowY(kDisplay));
    EXPECT_EQ(Value(kDisplay), "WINDOWED");
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    // The next click lands by the window's new size, once the window system has reported it.
    ASSERT_TRUE(FramesUntilDeviceSize(1280, 720)) << GetDeviceWidth() << "x" << GetDeviceHeight();
    Click(kRowLabelX, RowY(kDisplay));
    EXPECT_EQ(Value(kDisplay), "FULL SCREEN");
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(FramesUntilDeviceSize(1920, 1080)) << GetDeviceWidth() << "x" << GetDeviceHeight();
    Click(960, RowY(kBack));
    EXPECT_FALSE(fs::exists(SettingsPath())) << "back where it started: nothing to save";
}

// From the pause menu of a run: the sensitivity chosen turns the ship by that much more.
TEST_F(Options, MouseSensitivityScalesTheSteeringOfTheRunInPlay) {
    Game& g = game;
    ShrinkWindow();
    Click(300, 500);
    ASSERT_EQ(g.session.state, kPlaying);
    PressKey(kEscape);
    Click(960, 450); // OPTIONS, under the row of the pause menu's buttons
    ASSERT_EQ(g.session.state, kOptions);
    PressKeys(kDown, kSensitivity);
    PressKeys(kRight, 4);
    EXPECT_EQ(Value(kSensitivity), "2.00");
    PressKey(kEscape);
    PressKey(kEscape);
    ASSERT_EQ(g.session.state, kPlaying);
    const float before = GetObjectAngleY(g.ship.sphere);
    MoveMouse(48, 0);
    Frame();
    EXPECT_NEAR(GetObjectAngleY(g.ship.sphere) - before, 16.0f, 0.3f) << "48 units at twice the turn";
}

TEST_F(Options, AControllerDrivesThePauseMenuAndTheOptions) {
    Game& g = game;
    VirtualGamepad pad;
    Frames(2);
    PressPad(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(g.session.state, kPaused);
    PressPad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PressPad(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(g.session.state, kOptions);
    PressPad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Audio().music.SystemVolume(), 90);
    for (int i = 0; i < kInvert; ++i)
        PressPad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PressPad(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(g.settings.invertMouse);
    EXPECT_EQ(GetSpriteX(g.hud.invertCheckedSprite), 1400.0f);
    PressPad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(g.session.state, kPaused);
    const std::string saved = FileText(SettingsPath());
    EXPECT_TRUE(Contains(saved, "music_volume=90\n")) << saved;
    EXPECT_TRUE(Contains(saved, "invert_mouse=on\n")) << saved;
    PressPad(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(g.session.state, kReady);
    PressPad(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(g.session.state, kPlaying) << "A on the title starts the run";
}

// The settings file is read at the start and every setting in it is at work from the title on.
TEST_F(Options, StoredSettingsTakeEffectAtTheStart) {
    std::ofstream(SettingsPath()) << "music_volume=30\neffects_volume=40\ninvert_mouse=on\nrender_scale=75\n"
                                     "frame_rate_counter=on\n";
    StartGame(Seed());
    const Game& g = game;
    EXPECT_EQ(g.settings.musicVolume, 30);
    EXPECT_EQ(Audio().music.SystemVolume(), 30);
    EXPECT_EQ(Audio().sounds.GetSystemVolume(), 40);
    EXPECT_EQ(GetRenderScale(), 0.75f);
    EXPECT_EQ(GetSpriteX(g.hud.invertCheckedSprite), 1400.0f) << "the checkbox starts ticked";
    EXPECT_EQ(GetTextVisible(g.frameRate.counterText), 1);
}

TEST_F(Options, TheScreenOverTheTitle) {
    OpenFromTitle();
    PressKeys(kDown, 2);
    const PixelBuffer picture = CaptureFrame();
    SaveScreenshot(picture, "options.png");
    const auto panel = [](const uint8_t* p) { return p[2] > p[0] + 15 && p[0] < 40 && p[2] < 90; };
    const auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 170 && p[2] < 80; };
    const auto cyan = [](const uint8_t* p) { return p[0] < 140 && p[1] > 150 && p[2] > 200; };
    // The dark panel covers the title's high score; the heading is light blue; only the chosen
    // row (MOUSE SENSITIVITY) is yellow.
    EXPECT_GT(CountPixels(picture, 380, 200, 1540, 260, panel), 20000);
    EXPECT_GT(CountPixels(picture, 700, 130, 1220, 230, cyan), 2000);
    EXPECT_GT(CountPixels(picture, 420, RowY(kSensitivity) - 25, 1540, RowY(kSensitivity) + 25, yellow),
              1000);
    EXPECT_EQ(CountPixels(picture, 420, RowY(kMusic) - 25, 1540, RowY(kEffects) + 25, yellow), 0);
}

} // namespace
} // namespace zindral::test

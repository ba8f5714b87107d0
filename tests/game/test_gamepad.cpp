// Flying with a game controller, SDL's virtual ones standing in: the left stick steers with its
// dead zone and the player's sensitivity and invert settings, the trigger or A fires, the
// shoulders boost and brake, B backs off, Start pauses; controllers come and go mid-run; damage
// rumbles; and a recorded flight plays back without the controller.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameOnOwnDisplay.h"
#include "ReplayFile.h"
#include "SessionReplay.h"
#include "VirtualGamepad.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

class Gamepad : public GameOnOwnDisplay<1920, 1080> {
  protected:
    void SetUp() override {
        GameOnOwnDisplay::SetUp();
        ShrinkWindow();
        pad = std::make_unique<VirtualGamepad>();
        Frames(2);
    }
    void TearDown() override {
        pad.reset();
        Frame();
    }
    // The button down for the frames the engine needs to see the press, then up again.
    void Press(VirtualGamepad& which, SDL_GameControllerButton button) {
        which.SetButton(button, true);
        Frames(2);
        which.SetButton(button, false);
        Frame();
    }
    void StartRunWithA() {
        Press(*pad, SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(game.session.state, kPlaying);
    }
    float Yaw() const { return GetObjectAngleY(game.ship.sphere); }
    // The degrees the ship turns in one frame once the engine has read the stick.
    float TurnOfOneFrame(VirtualGamepad& which, float x) {
        which.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
        Frame();
        const float before = Yaw();
        Frame();
        // Across 0 the angle wraps to 360.
        const float turn = std::remainder(Yaw() - before, 360.0f);
        which.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        Frames(2);
        return turn;
    }
    // Where the nose points up (positive) or down, in degrees, after `frames` with the stick at y.
    float PitchAfter(float y, int frames) {
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
        Frames(frames);
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        const uint32_t ship = game.ship.sphere;
        const float height = GetObjectY(ship);
        MoveObjectLocalZ(ship, 1);
        const float rise = GetObjectY(ship) - height;
        MoveObjectLocalZ(ship, -1);
        return std::asin(rise) * 57.29578f;
    }

    std::unique_ptr<VirtualGamepad> pad;
};

// All the way over is three degrees a frame; nothing inside the dead zone, a squared response
// beyond it; the sensitivity setting scales it. One run flies every row.
TEST_F(Gamepad, TheStickTurnsTheShip) {
    const struct {
        const char* name;
        float push;        // the left stick's X
        float sensitivity; // the player's setting
        float degrees;     // turned in one frame
    } cases[] = {
        {"at rest", 0.0f, 1, 0.0f},
        {"inside the dead zone", 0.19f, 1, 0.0f},
        {"halfway beyond it", 0.6f, 1, 0.75f},
        {"all the way right", 1.0f, 1, 3.0f},
        {"all the way left", -1.0f, 1, -3.0f},
        {"at twice the sensitivity", 1.0f, 2, 6.0f},
    };
    StartRunWithA();
    for (const auto& c : cases) {
        game.settings.mouseSensitivity = c.sensitivity;
        EXPECT_NEAR(TurnOfOneFrame(*pad, c.push), c.degrees, 0.02f) << c.name;
    }
}

TEST_F(Gamepad, PushingTheStickUpRaisesTheNoseUnlessInverted) {
    StartRunWithA();
    const float raised = PitchAfter(-1.0f, 4);
    EXPECT_GT(raised, 6.0f);
    game.settings.invertMouse = true;
    EXPECT_LT(PitchAfter(-1.0f, 4), raised - 6.0f);
}

TEST_F(Gamepad, TriggerFiresShouldersBoostAndBrakeAndBBacksOff) {
    Game& g = game;
    StartRunWithA();
    const size_t shots = g.weapons.playerShots.size();
    pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(45);
    pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    EXPECT_GT(g.weapons.playerShots.size(), shots) << "the right trigger fires";

    pad->SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Frames(11);
    EXPECT_NEAR(g.ship.speedOffset, 0.3f, 0.05f) << "ten frames of boost";
    pad->SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    pad->SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Frames(21);
    EXPECT_LT(g.ship.speedOffset, 0.0f) << "braking took it below the resting speed";
    pad->SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    Frames(2);

    pad->SetButton(SDL_CONTROLLER_BUTTON_B, true);
    Frames(2);
    EXPECT_TRUE(g.ship.controls.backOff);
    EXPECT_FALSE(g.ship.controls.fire);
    pad->SetButton(SDL_CONTROLLER_BUTTON_B, false);
    pad->SetButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(2);
    EXPECT_TRUE(g.ship.controls.fire) << "A fires too";
    pad->SetButton(SDL_CONTROLLER_BUTTON_A, false);
    Frames(2);
    EXPECT_FALSE(g.ship.controls.fire);
}

TEST_F(Gamepad, StartPausesTheRunAndResumesIt) {
    StartRunWithA();
    Press(*pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(game.session.state, kPaused);
    EXPECT_EQ(game.session.stateBeforePause, kPlaying);
    Press(*pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game.session.state, kPlaying);
}

TEST_F(Gamepad, AOnceTheGameOverHasShownReturnsToTheTitle) {
    StartRunWithA();
    game.ship.health = 0;
    Frame();
    ASSERT_EQ(game.session.state, kGameOver);
    Press(*pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game.session.state, kGameOver) << "not while GAME OVER! still fades in";
    Frames(260);
    Press(*pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game.session.state, kReady);
}

// Unplugged, the controller's stick no longer steers and nothing is reported; plugged in again,
// or another one in another slot, it flies on.
TEST_F(Gamepad, ControllersComeAndGoMidRun) {
    std::vector<std::string> errors;
    SetErrorCallback([&](const std::string& message) { errors.push_back(message); });
    StartRunWithA();
    pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    Frames(2);
    pad->Unplug();
    Frames(2);
    EXPECT_EQ(GetRawJoystickConnected(1), 0);
    const float unplugged = Yaw();
    Frames(3);
    EXPECT_EQ(Yaw(), unplugged) << "the unplugged stick still steers";

    pad = std::make_unique<VirtualGamepad>();
    Frames(2);
    EXPECT_EQ(GetRawJoystickConnected(1), 1) << "the same kind of controller returns to its slot";
    EXPECT_NEAR(TurnOfOneFrame(*pad, 1.0f), 3.0f, 0.02f);

    VirtualGamepad second;
    Frames(2);
    ASSERT_EQ(GetRawJoystickConnected(2), 1);
    pad->Unplug();
    Frames(2);
    EXPECT_NEAR(TurnOfOneFrame(second, -1.0f), -3.0f, 0.02f) << "the controller still plugged in steers";
    EXPECT_EQ(game.session.state, kPlaying);
    SetErrorCallback(nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Gamepad, DamageRumblesTheControllerByTheHitsWeight) {
    StartRunWithA();
    Damage(game.ship, game.hud, 10);
    Damage(game.ship, game.hud, 20);
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{32768, 32768}, {65535, 65535}};
    EXPECT_EQ(pad->Rumbles(), expected);
    EXPECT_EQ(game.ship.health, 70.0f);
}

TEST_F(Gamepad, AControllerWithoutMotorsTakesDamageQuietly) {
    // One at a time: a device event's index goes stale when another device goes before it is read.
    pad.reset();
    Frame();
    pad = std::make_unique<VirtualGamepad>(false);
    Frames(2);
    std::vector<std::string> errors;
    SetErrorCallback([&](const std::string& message) { errors.push_back(message); });
    StartRunWithA();
    Damage(game.ship, game.hud, 10);
    SetErrorCallback(nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(game.ship.health, 90.0f);
}

// The controller's flight is in the recording: played back with no controller plugged in, the
// ship ends where it did.
TEST_F(Gamepad, ARecordedFlightPlaysBackWithoutTheController) {
    constexpr int kFlightFrames = 90;
    const std::string file = (root / "pad.replay").string();
    ReplayWriter writer;
    ASSERT_EQ(writer.Open(file, false, false), "");
    SetLoop([&writer](Game& g) { return RecordingLoop(g, writer); });
    StartRunWithA();
    pad->SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    for (int i = 0; i < kFlightFrames; ++i) {
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, std::sin(i * 0.1f));
        pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.5f * std::cos(i * 0.07f));
        pad->SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, i % 40 < 20 ? 1.0f : 0.0f);
        Frame();
    }
    const uint32_t ship = game.ship.sphere;
    const float x = GetObjectX(ship), y = GetObjectY(ship), z = GetObjectZ(ship), yaw = Yaw();
    const size_t shots = game.weapons.playerShots.size();
    ASSERT_GT(std::abs(yaw), 1.0f) << "the stick did not steer";
    SetLoop(nullptr);
    pad.reset();

    const LoadedReplay loaded = LoadReplay(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    ReplayPlayer player(*loaded.replay);
    StartGame(loaded.replay->frames.front().seed);
    player.Prepare(game);
    ShrinkWindow();
    int over = 0;
    SetLoop([&](Game& g) { return over = player.Loop(g); });
    for (size_t i = 0; !over && i <= loaded.replay->frames.size(); ++i)
        Frame();
    ASSERT_TRUE(over) << "the replay did not end with its frames";
    EXPECT_FLOAT_EQ(GetObjectX(game.ship.sphere), x);
    EXPECT_FLOAT_EQ(GetObjectY(game.ship.sphere), y);
    EXPECT_FLOAT_EQ(GetObjectZ(game.ship.sphere), z);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    EXPECT_EQ(game.weapons.playerShots.size(), shots);
}

} // namespace
} // namespace zindral::test

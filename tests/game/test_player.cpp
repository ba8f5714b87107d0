// The ship in flight: boost and brake with their points, the speed's drift back, mouse
// steering with and without inversion, the roll levelling out, scraping along a wall, focus
// loss, and the end of a run.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "GameOnOwnDisplay.h"
#include "HighScore.h"
#include "Hud.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

constexpr int kKeyW = 87, kEscape = 27;

class Ship : public GameOnOwnDisplay<1920, 1080> {
  protected:
    void SetUp() override {
        GameOnOwnDisplay::SetUp();
        ShrinkWindow();
        Click(300, 500);
        ASSERT_EQ(game.session.state, kPlaying);
    }
    uint32_t ShipId() const { return game.ship.sphere; }
    // Points of the boost pop-ups made so far.
    static int BoostPopups() {
        int count = 0;
        for (const ScorePopup& p : game.hud.scorePopups)
            count += p.amount == 10;
        return count;
    }
    // Where the ship's nose points, in the world.
    Point3 Heading() const {
        const uint32_t ship = ShipId();
        const float x = GetObjectX(ship), y = GetObjectY(ship), z = GetObjectZ(ship);
        MoveObjectLocalZ(ship, 1);
        Point3 heading{GetObjectX(ship) - x, GetObjectY(ship) - y, GetObjectZ(ship) - z};
        MoveObjectLocalZ(ship, -1);
        return heading;
    }
};

TEST_F(Ship, BoostRaisesTheOffsetToItsCapAndPaysEveryHalfSecond) {
    Game& g = game;
    g.hud.scorePopups.clear();
    HoldKey(kKeyW, true);
    Frames(60);
    EXPECT_NEAR(g.ship.speedOffset, 1.8f, 0.001f);
    EXPECT_EQ(BoostPopups(), 2) << "+10 about every 30 frames";
    Frames(40);
    EXPECT_NEAR(g.ship.speedOffset, 2.01f, 0.001f) << "stops at the first step past 2.0";
    HoldKey(kKeyW, false);
    Frame();
}

TEST_F(Ship, BoostPaysNothingWhileTheSegmentCountIsTwelveAndAtOnceAfter) {
    Game& g = game;
    g.tunnel.segmentCount = 12;
    g.hud.scorePopups.clear();
    HoldKey(kKeyW, true);
    Frames(45);
    EXPECT_EQ(BoostPopups(), 0);
    EXPECT_GT(g.ship.boostTimer, 0.7f) << "the timer keeps growing";
    g.tunnel.segmentCount = 13;
    Frame();
    EXPECT_EQ(BoostPopups(), 1) << "the first frame after pays at once";
    HoldKey(kKeyW, false);
    Frame();
}

TEST_F(Ship, ReleasingAOneFrameBoostLetsTheOffsetRestJustBelowOneHundredth) {
    Game& g = game;
    HoldKey(kKeyW, true);
    Frame();
    HoldKey(kKeyW, false);
    EXPECT_FLOAT_EQ(g.ship.speedOffset, 0.03f);
    Frame();
    EXPECT_NEAR(g.ship.speedOffset, 0.02f, 1e-6f);
    Frame();
    // Below a hundredth as a double: it is the float nearest 0.01, not above it.
    EXPECT_LT(static_cast<double>(g.ship.speedOffset), 0.01);
    EXPECT_GT(g.ship.speedOffset, 0.0099f);
    const float rest = g.ship.speedOffset;
    Frames(5);
    EXPECT_EQ(g.ship.speedOffset, rest);
}

struct PitchCase {
    bool inverted;
    float expectedSign; // of the heading's Y after moving the mouse down
};

class Pitch : public Ship, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Pitch, MovingTheMouseDownLowersTheNoseUnlessInverted) {
    game.settings.invertMouse = GetParam().inverted;
    MoveMouse(0, 60); // ten degrees' worth
    Frame();
    const Point3 h = Heading();
    EXPECT_NEAR(std::asin(std::abs(h.y)) * 57.29578f, 10.0f, 0.5f);
    EXPECT_GT(h.y * GetParam().expectedSign, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Mouse, Pitch, ::testing::Values(PitchCase{false, -1.0f}, PitchCase{true, 1.0f}),
                         [](const auto& info) { return info.param.inverted ? "Inverted" : "Normal"; });

TEST_F(Ship, SidewaysMouseMovementTurnsBySixthsOfADegree) {
    MoveMouse(96, 0); // whole pixels of the small test window
    Frame();
    EXPECT_NEAR(GetObjectAngleY(ShipId()), 16.0f, 0.3f);
    EXPECT_NEAR(game.ship.lastPointerX, 960.0f, 1.0f) << "the pointer waits at the canvas centre";
}

TEST_F(Ship, TheRollLevelsOutByOneDegreeAFrame) {
    SetObjectRotation(ShipId(), 0, 0, 10);
    Frame();
    EXPECT_NEAR(GetObjectWorldAngleZ(ShipId()), 9.0f, 0.05f);
    Frames(9);
    EXPECT_LE(std::abs(GetObjectWorldAngleZ(ShipId())), 1.0f);
    const float settled = GetObjectWorldAngleZ(ShipId());
    Frames(3);
    EXPECT_EQ(GetObjectWorldAngleZ(ShipId()), settled) << "within a degree it is left alone";
}

TEST_F(Ship, ScrapingAWallCostsAFifthAFrameAndTheSoundNeverOverlaps) {
    Game& g = game;
    // Off the entrance plate, nose to the side wall: every first piece bends away from +X.
    SetObjectPosition(ShipId(), 0, 0, 30);
    SetObjectRotation(ShipId(), 0, 90, 0);
    const uint32_t scrape = GameSoundId("sounds/hit-pipe-sound.wav");
    int frames = 0;
    while (g.ship.health == 100.0f && frames++ < 200)
        Frame();
    ASSERT_LT(g.ship.health, 100.0f) << "never reached the wall";
    EXPECT_GT(GetObjectX(ShipId()), 80.0f);
    EXPECT_LT(GetObjectX(ShipId()), 100.0f) << "held at the wall, not through it";
    const float before = g.ship.health;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_LE(GetSoundInstances(scrape), 1) << "frame " << i;
    }
    EXPECT_NEAR(before - g.ship.health, 30 * 0.2f, 0.01f);
    EXPECT_LT(GetObjectX(ShipId()), 100.0f);
}

TEST_F(Ship, LosingFocusWhileFlyingOpensThePauseMenuAndResumeHidesTheCursorAgain) {
    Game& g = game;
    Inject({.type = MessageType::Deactivate});
    Frame();
    ASSERT_EQ(g.session.state, kPaused);
    EXPECT_EQ(g.session.stateBeforePause, kPlaying);
    EXPECT_EQ(GetSpriteVisible(g.hud.resumeButton), 1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Inject({.type = MessageType::Activate});
    Click(700, 340);
    EXPECT_EQ(g.session.state, kPlaying);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "flying again hides the pointer";
}

TEST_F(Ship, HealthAtZeroEndsTheRunAndStoresARecordAtOnce) {
    Game& g = game;
    g.hud.score = 5000;
    g.ship.health = 0;
    Frame();
    ASSERT_EQ(g.session.state, kGameOver);
    EXPECT_EQ(GetTextString(g.hud.gameOverText), "GAME OVER!");
    EXPECT_EQ(ReadHighScore(), 5000) << "stored at game over, before any restart";
    Frames(256);
    EXPECT_EQ(GetTextColorAlpha(g.hud.gameOverText), 255);
    const PixelBuffer picture = CaptureFrame();
    SaveScreenshot(picture, "game-over.png");
    const auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; };
    EXPECT_GT(CountPixels(picture, 300, 340, 1620, 540, yellow), 500) << "GAME OVER! shows in yellow";
    Click(960, 900);
    EXPECT_EQ(g.session.state, kReady) << "a click after the fade-in restarts";
    EXPECT_EQ(g.tunnel.segments.size(), 4u);
}

// The click on RESUME is spent on the pause menu; the game-over screen it returns to, faded in
// and waiting for a click, must not take it as the click that restarts.
TEST_F(Ship, ResumeOverTheGameOverScreenReturnsToItWithoutRestarting) {
    Game& g = game;
    g.ship.health = 0;
    Frames(256);
    ASSERT_EQ(g.session.state, kGameOver);
    ASSERT_EQ(GetTextColorAlpha(g.hud.gameOverText), 255);
    PressKey(kEscape);
    ASSERT_EQ(g.session.state, kPaused);
    Click(700, 340);
    EXPECT_EQ(g.session.state, kGameOver) << "resumed, not restarted";
    EXPECT_EQ(GetTextString(g.hud.gameOverText), "GAME OVER!");
    Click(960, 900);
    EXPECT_EQ(g.session.state, kReady) << "the next click restarts";
}

// A mine at 15 health leaves -85; the bar shrinks to nothing, not to a width read as negative.
TEST_F(Ship, HealthBelowZeroLeavesTheBarEmpty) {
    Game& g = game;
    Seconds(3.2f); // the bar has slid in
    g.ship.health = -85;
    Frames(60);
    ASSERT_EQ(g.session.state, kGameOver);
    EXPECT_GE(GetSpriteWidth(g.hud.healthBarSprite), 0.0f);
    EXPECT_LT(GetSpriteWidth(g.hud.healthBarSprite), 1.0f);
}

TEST_F(Ship, ARunEndedWhileBoostingStartsTheNextOneUnboosted) {
    Game& g = game;
    HoldKey(kKeyW, true);
    Frames(30);
    ASSERT_GT(g.ship.speedOffset, 0.5f);
    g.ship.health = 0;
    Frame();
    HoldKey(kKeyW, false);
    Frames(256);
    Click(960, 900);
    ASSERT_EQ(g.session.state, kReady);
    EXPECT_EQ(g.ship.speedOffset, 0.0f);
    EXPECT_EQ(g.ship.boostTimer, 0.0f);
}

} // namespace
} // namespace zindral::test

// The boss round: the announcement when the ship first sees the shield, shots turned back by
// the shield, the carrier that flies until it meets the ship, the disruptor picked up and fired
// to bring the shield down, the D key, the restart forgetting the boss, and a scripted fight that
// beats the boss without the D key, with screenshots of its moments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Boss.h"
#include "CombatFixture.h"
#include "SoundBank.h"
#include "TunnelRun.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

constexpr int kSpace = 32, kKeyB = 66, kKeyD = 68, kKeyW = 87;

class Boss : public CombatFixture {
  protected:
    // The tunnel grows its boss room next, and the ship is put inside it, at `into` units from
    // its entrance, looking down the room.
    void EnterBossRoom(float into) {
        Game& g = game;
        g.tunnel.segmentCount = 9;
        ExtendTunnel(g);
        ASSERT_TRUE(BossExists(g.boss));
        const TunnelSegment& room = g.tunnel.segments.back();
        const Point3 heading = DirectionVector(room.directionIn);
        AimShip(room.start + heading * into, room.end);
    }
    static BossState& State() { return game.boss; }
    static Point3 BossPosition() { return ObjectPosition(State().boss); }
    // A whole-screen picture, saved for review; the flight itself stays in the small window.
    // Returns the pixels of a banner's colour (strong red, or strong red and green) in the band
    // its text runs along and, for comparison, in a band of the same height below it.
    std::pair<int, int> ScreenshotBanner(const char* name, bool yellow) {
        SetWindowSize(1920, 1080, 0);
        Frame();
        const PixelBuffer picture = CaptureFrame();
        SaveScreenshot(picture, name);
        const auto match = [yellow](const uint8_t* p) {
            return p[0] > 180 && p[2] < 40 && (yellow ? p[1] > 180 : p[1] < 30);
        };
        const std::pair<int, int> counts{CountPixels(picture, 0, 400, 1920, 560, match),
                                         CountPixels(picture, 0, 800, 1920, 960, match)};
        ShrinkWindow();
        return counts;
    }
};

TEST_F(Boss, TheRoundIsAnnouncedWhenTheShipFirstSeesTheShield) {
    Game& g = game;
    g.tunnel.segmentCount = 9;
    ExtendTunnel(g);
    // Still in the first piece, bends away from the room: nothing is announced.
    Frames(5);
    EXPECT_FALSE(State().announced);
    EXPECT_EQ(GetMusicPlayingOGG(Music().boss), 0);
    const TunnelSegment& room = g.tunnel.segments.back();
    AimShip(room.start + DirectionVector(room.directionIn) * 50, room.end);
    HoldKey(kKeyB, true);
    Frame();
    EXPECT_TRUE(State().announced);
    EXPECT_EQ(GetTextString(g.hud.messageText), "BOSS ROUND!");
    EXPECT_EQ(GetTextColorRed(g.hud.messageText), 255);
    EXPECT_EQ(GetTextColorGreen(g.hud.messageText), 0);
    EXPECT_EQ(GetMusicPlayingOGG(Music().boss), 1);
    EXPECT_EQ(GetMusicPlayingOGG(Music().main), 0);
    HoldKey(kKeyB, false);
    Frame();
}

TEST_F(Boss, AShotTurnedBackByTheShieldFlashesItAndHurtsTheShipPastItsShield) {
    Game& g = game;
    EnterBossRoom(1300); // some 450 units from the boss
    BossState& b = State();
    b.forwardSpeed = 0; // it hovers for the test
    g.ship.shield = 50;
    HoldKey(kKeyB, true);
    Frame();
    AimShip(ShipPosition(), BossPosition());
    g.weapons.fireTimer = 0.6f;
    HoldKey(kSpace, true);
    Frame();
    HoldKey(kSpace, false);
    ASSERT_EQ(g.weapons.playerShots.size(), 1u);
    const uint32_t shot = g.weapons.playerShots[0].object;
    ASSERT_TRUE(FramesUntil([&] { return GetObjectAlpha(b.shieldSphere) == 255 - 4; }, 120)) << "the flash";
    EXPECT_TRUE(GetObjectExists(shot)) << "it bounced, it was not used up";
    // The flash fades by 4 a frame to 47, the first step under 50.
    Frames(51);
    EXPECT_EQ(GetObjectAlpha(b.shieldSphere), 47);
    Frames(5);
    EXPECT_EQ(GetObjectAlpha(b.shieldSphere), 47);
    // The ship steps into the shot's way back.
    ASSERT_TRUE(GetObjectExists(shot));
    const Point3 at = ObjectPosition(shot);
    MoveObjectLocalZ(shot, 40);
    const Point3 ahead = ObjectPosition(shot);
    MoveObjectLocalZ(shot, -40);
    AimShip(ahead, at);
    ASSERT_TRUE(FramesUntil([&] { return !GetObjectExists(shot); }, 30));
    EXPECT_FLOAT_EQ(g.ship.health, 90.0f);
    EXPECT_FLOAT_EQ(g.ship.shield, 50.0f) << "the shield points do not take it";
    HoldKey(kKeyB, false);
    Frame();
}

TEST_F(Boss, TheCarrierFliesAtTheShipAndBurstsWhenItGetsThere) {
    Game& g = game;
    EnterBossRoom(1000); // in reach of a carrier's 400 frames
    BossState& b = State();
    HoldKey(kKeyB, true);
    Frame();
    ASSERT_TRUE(b.announced);
    ASSERT_TRUE(FramesUntil([&] { return b.carrierActive; }, 1200))
        << "it launches once announced, shield up";
    const uint32_t carrier = b.carrier;
    const float start = Distance(ObjectPosition(carrier), ShipPosition());
    Frames(10);
    ASSERT_TRUE(GetObjectExists(carrier)) << "it does not burst as it leaves";
    EXPECT_NEAR(start - Distance(ObjectPosition(carrier), ShipPosition()), 30, 3) << "3 units a frame";
    const float health = g.ship.health;
    ASSERT_TRUE(FramesUntil([&] { return !b.carrierActive; }, 400));
    EXPECT_LT(b.carrierFrames + 1, 400.0f);
    EXPECT_FALSE(GetObjectExists(carrier));
    EXPECT_FLOAT_EQ(g.ship.health, health - 20) << "it burst at the ship";
    EXPECT_EQ(Get3DParticlesExists(b.carrierBurstEmitter), 1);
    HoldKey(kKeyB, false);
    Frame();
}

TEST_F(Boss, TheDKeyEndsTheBossWithTheFullRewardAndOpensTheRoom) {
    Game& g = game;
    EnterBossRoom(100);
    HoldKey(kKeyB, true);
    Frames(3);
    BossState& b = State();
    const uint32_t boss = b.boss, seal = b.exitBlocker, shield = b.shieldSphere;
    b.health = 650;
    HurtBoss(b); // its bar shows
    g.hud.scorePopups.clear();
    PressKey(kKeyD);
    EXPECT_FALSE(BossExists(g.boss));
    EXPECT_FALSE(GetObjectExists(boss));
    EXPECT_FALSE(GetObjectExists(seal)) << "the tunnel is open again";
    EXPECT_FALSE(GetObjectExists(shield));
    ASSERT_FALSE(g.hud.scorePopups.empty());
    EXPECT_EQ(g.hud.scorePopups.front().amount, 1000);
    EXPECT_EQ(GetTextString(g.hud.messageText), "BOSS DESTROYED!");
    EXPECT_EQ(GetTextColorBlue(g.hud.messageText), 0);
    EXPECT_EQ(GetTextColorGreen(g.hud.messageText), 255);
    EXPECT_EQ(GetSpriteVisible(b.healthBar), 0) << "its bar goes with it";
    EXPECT_EQ(GetMusicPlayingOGG(Music().main), 1);
    EXPECT_EQ(GetMusicPlayingOGG(Music().boss), 0);
    HoldKey(kKeyB, false);
    Frame();
}

TEST_F(Boss, ARestartForgetsTheWholeBossRecordAndTheLoadedDisruptor) {
    Game& g = game;
    EnterBossRoom(100);
    Frames(2);
    g.weapons.disruptorLoaded = true;
    State().shieldUp = false;
    State().carrierActive = true;
    PressKey(27);
    clock.readStep = 50'000'000;
    Click(975, 340); // RESTART
    clock.readStep = 1000;
    ASSERT_EQ(g.session.state, kReady);
    const BossState& b = State();
    EXPECT_FALSE(g.weapons.disruptorLoaded);
    EXPECT_EQ(b.boss, 0u);
    EXPECT_EQ(b.shieldSphere, 0u);
    EXPECT_EQ(b.carrier, 0u);
    EXPECT_EQ(b.exitBlocker, 0u);
    EXPECT_TRUE(b.shieldUp);
    EXPECT_FALSE(b.carrierActive);
    EXPECT_EQ(b.disruptorModel, g.templates.disruptor) << "the new run's pick-up";
    // The next fire input shoots a pellet, not a disruptor.
    Click(300, 500);
    g.weapons.fireTimer = 0.6f;
    HoldKey(kSpace, true);
    Frame();
    HoldKey(kSpace, false);
    Frame();
    ASSERT_FALSE(g.weapons.playerShots.empty());
    EXPECT_FALSE(g.weapons.playerShots.back().big);
}

TEST_F(Boss, FlyingIntoTheDroppedDisruptorLoadsItAndTheNextFireShootsIt) {
    Game& g = game;
    EnterBossRoom(1000);
    BossState& b = State();
    Frame();
    // As a shot carrier leaves it: in the ship's way, collision on.
    const Point3 at = ShipPosition() + DirectionVector(g.tunnel.segments.back().directionIn) * 40;
    SetObjectPosition(b.disruptorModel, at.x, at.y, at.z);
    SetObjectCollisionMode(b.disruptorModel, 1);
    b.dropActive = true;
    ASSERT_TRUE(FramesUntil([&] { return g.weapons.disruptorLoaded; }, 60))
        << "the ship's own sphere is no obstacle";
    EXPECT_EQ(GetTextString(g.hud.messageText), "DISRUPTOR LOADED!");
    EXPECT_NEAR(GetObjectX(b.disruptorModel), 10000, 1) << "parked";
    HoldKey(kSpace, true);
    Frame();
    HoldKey(kSpace, false);
    ASSERT_FALSE(g.weapons.playerShots.empty());
    EXPECT_TRUE(g.weapons.playerShots.back().big) << "at once, without waiting for the fire timer";
    EXPECT_FALSE(g.weapons.disruptorLoaded);
    EXPECT_FALSE(b.dropActive);
}

// The whole round as a player fights it: the carrier shot down, its disruptor flown into and
// fired at the shield, the boss shot while the shield is down, until it bursts. Steering is
// scripted (the ship is aimed at its target each frame and holds still otherwise), the fire
// rate is at its best, and the ship's health is kept up so the round plays to its end.
TEST_F(Boss, AScriptedFightBeatsTheBossWithoutTheDKey) {
    Game& g = game;
    EnterBossRoom(1000); // in the carriers' reach
    BossState& b = State();
    g.weapons.fireInterval = 0.2f;
    HoldKey(kKeyB, true);
    Frames(40); // "BOSS ROUND!" slides in
    const auto [roundBanner, roundBelow] = ScreenshotBanner("boss-shielded.png", false);
    EXPECT_GT(roundBanner, 300 + roundBelow) << "the red BOSS ROUND! banner";
    int pickups = 0, shieldDowns = 0;
    bool firing = false, holding = true;
    for (int frame = 0; frame < 6000 && BossExists(g.boss); ++frame) {
        g.ship.health = 100;
        bool fire = false, hold = true;
        if (b.carrierActive && GetObjectExists(b.carrier)) {
            AimShip(ShipPosition(), ObjectPosition(b.carrier));
            fire = true;
        } else if (b.dropActive && !g.weapons.disruptorLoaded) {
            AimShip(ShipPosition(), ObjectPosition(b.disruptorModel));
            hold = false; // flies into it
        } else if (g.weapons.disruptorLoaded || !b.shieldUp) {
            AimShip(ShipPosition(), BossPosition());
            fire = true;
        }
        if (fire != firing) HoldKey(kSpace, fire);
        if (hold != holding) HoldKey(kKeyB, hold);
        firing = fire;
        holding = hold;
        const bool loaded = g.weapons.disruptorLoaded, up = b.shieldUp;
        Frame();
        pickups += !loaded && g.weapons.disruptorLoaded;
        if (up && !b.shieldUp) ++shieldDowns;
    }
    HoldKey(kSpace, false);
    HoldKey(kKeyB, false);
    ASSERT_FALSE(BossExists(g.boss)) << pickups << " pick-ups, " << shieldDowns << " shields down, health "
                                     << b.health;
    EXPECT_GT(pickups, 0);
    EXPECT_GT(shieldDowns, 0);
    std::printf("boss beaten after %d disruptor pick-ups and %d shield knock-downs\n", pickups, shieldDowns);
    Frames(45); // the banner slides in
    const auto [destroyedBanner, destroyedBelow] = ScreenshotBanner("boss-destroyed.png", true);
    EXPECT_GT(destroyedBanner, 300 + destroyedBelow) << "the yellow BOSS DESTROYED! banner";
    EXPECT_EQ(GetTextString(g.hud.messageText), "BOSS DESTROYED!");
}

} // namespace
} // namespace zindral::test

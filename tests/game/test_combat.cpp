// Hazards and weapons in play: ramming an enemy and what the shield takes, mines shot to pieces
// or rammed after two hits, the dropped items and their caps, the cannons' cadence, enemies
// that shoot only when they see the ship, projectiles and emitters that go when they are done,
// and the explosions and banners on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "Hazards.h"
#include "Weapons.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

constexpr int kSpace = 32, kKeyB = 66;

using Combat = CombatFixture;

class CombatOnScreen : public CombatFixture {
  protected:
    bool FullScreen() const override { return true; }
    // Orange pixels (the fireball's colour) within 80 units of a canvas point.
    static int OrangePixels(const PixelBuffer& picture, float cx, float cy) {
        int count = 0;
        for (float y = cy - 80; y < cy + 80; y += 2)
            for (float x = cx - 80; x < cx + 80; x += 2) {
                const uint8_t* p = PixelAt(picture, x, y);
                count += p[0] > 200 && p[1] > 60 && p[1] < 200 && p[2] < 80;
            }
        return count;
    }
};

struct RamCase {
    float shield, health;
    float shieldAfter, healthAfter;
};

TEST_F(Combat, RammingAnUnhurtEnemyCostsAHundredTakenByTheShieldFirstAndDestroysIt) {
    Game& g = game;
    // The last case ends the run.
    const RamCase cases[] = {{100, 100, 0, 100}, {30, 100, 0, 100}, {0, 100, 0, 0}};
    for (const RamCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shield " << c.shield);
        g.ship.shield = c.shield;
        g.ship.health = c.health;
        AimShip({0, 0, 0}, {0, 0, 100});
        PieceHazards& s = SpawnEnemyAt({0, 0, 60});
        const uint32_t enemy = s.enemy, tween = s.enemyMoveTween, trail = s.enemyTrailEmitter;
        const size_t popups = g.hud.scorePopups.size();
        // Flown into nose first, re-aimed every frame as it wanders about its home.
        ASSERT_TRUE(FramesUntil(
            [&] {
                if (s.enemyHealth > 0 && GetObjectExists(enemy))
                    AimShip(ShipPosition(), ObjectPosition(enemy));
                return s.enemyHealth <= 0;
            },
            120));
        EXPECT_FLOAT_EQ(g.ship.shield, c.shieldAfter);
        EXPECT_FLOAT_EQ(g.ship.health, c.healthAfter);
        if (g.session.state != kPlaying) break;
        Frame();
        EXPECT_TRUE(s.enemyDestroyed);
        EXPECT_EQ(s.enemy, 0u);
        EXPECT_EQ(GetObjectExists(enemy), 0);
        EXPECT_EQ(GetTweenExists(tween), 0) << "its move tween goes with it";
        EXPECT_EQ(Get3DParticlesExists(trail), 0) << "and its trail";
        EXPECT_EQ(Get3DParticlesExists(s.enemyExplosionEmitter), 1);
        ASSERT_GT(g.hud.scorePopups.size(), popups);
        EXPECT_EQ(g.hud.scorePopups.back().amount, 50);
        DeleteHazards(s);
        s.enemyDestroyed = false;
    }
    EXPECT_EQ(g.session.state, kGameOver) << "without a shield the hundred is the whole health";
}

TEST_F(Combat, AMineShotToPiecesLeavesNoSpriteAndItsFireballIsDeletedOnceSpent) {
    Game& g = game;
    PieceHazards& s = SpawnMineAt({0, 0, 150});
    const uint32_t mine = s.mine;
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    HoldKey(kSpace, true);
    ASSERT_TRUE(FramesUntil([&] { return s.mineExploded; }, 200));
    HoldKey(kSpace, false);
    HoldKey(kKeyB, false);
    EXPECT_EQ(s.mineHealth, 0.0f) << "five shots of 20";
    EXPECT_EQ(s.mineExplosionSprite, 0u) << "no explosion sprite";
    EXPECT_EQ(s.mineHealthBar, 0u);
    const uint32_t fireball = s.mineExplosionEmitter;
    EXPECT_EQ(Get3DParticlesExists(fireball), 1);
    Frame();
    EXPECT_EQ(GetObjectExists(mine), 0) << "the next clean-up takes the mine";
    EXPECT_EQ(g.ship.health, 100.0f);
    // 200 particles at 500 a second, each living 5 s.
    EXPECT_TRUE(FramesUntil([&] { return !Get3DParticlesExists(fireball); }, 6 * 60));
}

TEST_F(Combat, AMineShotTwiceThenRammedCostsSixty) {
    Game& g = game;
    PieceHazards& s = SpawnMineAt({0, 0, 150});
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    // Two shots, one from each cannon, and both land.
    g.weapons.fireTimer = 0;
    HoldKey(kSpace, true);
    Frames(24);
    HoldKey(kSpace, false);
    HoldKey(kKeyB, false);
    Frames(20);
    ASSERT_EQ(s.mineHealth, 60.0f);
    EXPECT_EQ(GetSpriteVisible(s.mineHealthBar), 1) << "a hit shows its bar";
    ASSERT_TRUE(FramesUntil(
        [&] {
            AimShip(ShipPosition(), s.minePosition);
            return s.mineExploded;
        },
        200));
    EXPECT_FLOAT_EQ(g.ship.health, 40.0f);
    EXPECT_EQ(GetSpritePlaying(s.mineExplosionSprite), 1);
    // The explosion is a clone drawing with the template's image, not a sheet decoded again.
    EXPECT_NE(GetSpriteImageID(s.mineExplosionSprite), 0u);
    EXPECT_EQ(GetSpriteImageID(s.mineExplosionSprite), GetSpriteImageID(g.hud.explosionTemplate));
    // It stays until its explosion has played (64 frames at 60 a second), then goes with its bar.
    const uint32_t mine = s.mine;
    Frames(20);
    EXPECT_EQ(GetObjectExists(mine), 1);
    Frames(60);
    EXPECT_EQ(GetObjectExists(mine), 0);
    EXPECT_EQ(GetSpriteExists(s.mineHealthBar), 0);
    EXPECT_FLOAT_EQ(g.ship.health, 40.0f) << "it hurt once";
}

struct DropCase {
    int kind;
    float health, shield, fireInterval;
    float healthAfter, shieldAfter, fireIntervalAfter;
    const char* banner;
};

TEST_F(Combat, FlyingIntoADropCollectsItUpToItsCap) {
    Game& g = game;
    const DropCase cases[] = {{kHeartDrop, 95, 0, 0.6f, 100, 0, 0.6f, "HEALTH +10!"},
                              {kHeartDrop, 50, 0, 0.6f, 60, 0, 0.6f, "HEALTH +10!"},
                              {kShieldDrop, 100, 90, 0.6f, 100, 100, 0.6f, "SHIELD +20!"},
                              {kShieldDrop, 100, 0, 0.6f, 100, 20, 0.6f, "SHIELD +20!"},
                              {kWeaponDrop, 100, 0, 0.3f, 100, 0, 0.2f, "WEAPON SPEED UP!"},
                              {kWeaponDrop, 100, 0, 0.2f, 100, 0, 0.2f, "WEAPON SPEED UP!"}};
    const uint32_t templates[] = {g.templates.heart, g.templates.shield, g.templates.weapon};
    for (const DropCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.banner << " at health " << c.health << ", shield " << c.shield
                                        << ", interval " << c.fireInterval);
        g.ship.health = c.health;
        g.ship.shield = c.shield;
        g.weapons.fireInterval = c.fireInterval;
        AimShip({0, 0, 0}, {0, 0, 100});
        PieceHazards& s = g.hazards.pieces.back();
        s.drop = CloneObject(templates[c.kind]);
        s.dropKind = c.kind;
        SetObjectPosition(s.drop, 0, 0, 40);
        const uint32_t drop = s.drop;
        ASSERT_TRUE(FramesUntil([&] { return !GetObjectExists(drop); }, 60));
        EXPECT_FLOAT_EQ(g.ship.health, c.healthAfter);
        EXPECT_FLOAT_EQ(g.ship.shield, c.shieldAfter);
        EXPECT_FLOAT_EQ(g.weapons.fireInterval, c.fireIntervalAfter);
        EXPECT_EQ(GetTextString(g.hud.messageText), c.banner);
        EXPECT_EQ(GetTextColorGreen(g.hud.messageText), 255);
        EXPECT_EQ(GetTextColorRed(g.hud.messageText), 0);
    }
    Frames(130);
    EXPECT_NEAR(GetSpriteX(g.hud.shieldBarSprite), 50, 1) << "a shield slides the shield bar back in";
}

TEST_F(CombatOnScreen, ACollectedDropShowsItsBanner) {
    Game& g = game;
    PieceHazards& s = g.hazards.pieces.back();
    s.drop = CloneObject(g.templates.weapon);
    s.dropKind = kWeaponDrop;
    SetObjectPosition(s.drop, 0, 0, 40);
    const uint32_t drop = s.drop;
    // Seen spinning ahead first, then flown into.
    Frames(5);
    SaveScreenshot(CaptureFrame(), "drop-ahead.png");
    ASSERT_TRUE(FramesUntil([&] { return !GetObjectExists(drop); }, 60));
    Frames(40); // the banner slides in from the left
    const PixelBuffer picture = CaptureFrame();
    SaveScreenshot(picture, "drop-banner.png");
    // The green banner text crosses the middle of the screen.
    int green = 0;
    for (float x = 500; x < 1420; x += 4) {
        const uint8_t* p = PixelAt(picture, x, GetTextY(g.hud.messageText) + 50);
        green += p[1] > 180 && p[0] < 100 && p[2] < 100;
    }
    EXPECT_GT(green, 10);
}

TEST_F(Combat, HoldingFireShootsAtTheIntervalFromAlternateCannons) {
    Game& g = game;
    AimShip({0, 8000, 0}, {0, 8000, 100}); // nothing up here for the shots to hit
    HoldKey(kKeyB, true);                  // B cancels the base speed: the ship holds its place
    // Weapon upgrades taken before, each 0.1 off the interval down to 0.2: frames per shot.
    const std::pair<int, int> cases[] = {{0, 12}, {4, 5}, {5, 4}};
    for (const auto& [upgrades, framesPerShot] : cases) {
        SCOPED_TRACE(testing::Message() << upgrades << " upgrades");
        g.weapons.fireInterval = 0.6f;
        for (int i = 0; i < upgrades; ++i)
            g.weapons.fireInterval = std::max(g.weapons.fireInterval - 0.1f, 0.2f);
        g.weapons.fireTimer = 0; // a standing start
        g.weapons.alternateCannon = false;
        HoldKey(kSpace, true);
        std::vector<int> shotFrames;
        std::vector<float> sides; // the new shot's x: the ship looks along +Z from x = 0
        for (int frame = 1; frame <= 40; ++frame) {
            const bool cannon = g.weapons.alternateCannon;
            Frame();
            if (g.weapons.alternateCannon != cannon) {
                shotFrames.push_back(frame);
                sides.push_back(GetObjectX(g.weapons.playerShots.back().object));
            }
        }
        HoldKey(kSpace, false);
        Frame();
        ASSERT_GE(shotFrames.size(), 3u);
        EXPECT_EQ(shotFrames[0], framesPerShot);
        for (size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], framesPerShot);
        for (size_t i = 0; i < sides.size(); ++i) {
            EXPECT_NEAR(std::abs(sides[i]), 10, 1) << "shot " << i;
            EXPECT_EQ(sides[i] > 0, i % 2 == 1) << "left, right, left, ...";
        }
    }
    HoldKey(kKeyB, false);
}

TEST_F(Combat, AnEnemyBehindABendNeverShoots) {
    Game& g = game;
    // Two bends on: the ray from the ship meets a pipe first.
    PieceHazards& s = SpawnEnemyAt(g.tunnel.segments[1].end);
    s.enemyFireInterval = 4;
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    Frames(150);
    HoldKey(kKeyB, false);
    EXPECT_EQ(s.enemyFireTimer, 0.0f);
    EXPECT_TRUE(g.weapons.enemyBullets.empty());
    EXPECT_EQ(g.ship.health, 100.0f);
}

TEST_F(Combat, AnEnemyInSightFiresOnItsEightyFirstFrameAndThePelletFliesFromIt) {
    Game& g = game;
    // The ship waits at the origin, where a pellet's first sweep would start if it began there.
    PieceHazards& s = SpawnEnemyAt({0, 0, 150});
    s.enemyFireInterval = 4;
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    int frames = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            ++frames;
            return !g.weapons.enemyBullets.empty();
        },
        120));
    EXPECT_EQ(frames - 1, 81) << "0.05 a frame up to 4";
    const ShotRecord& pellet = g.weapons.enemyBullets.front();
    EXPECT_GT(Distance(pellet.position, ShipPosition()), 100.0f) << "its sweep starts where it is";
    EXPECT_LT(Distance(pellet.position, s.enemyPosition), 0.5f) << "it starts at the enemy";
    EXPECT_EQ(g.ship.health, 100.0f);
    ASSERT_TRUE(FramesUntil([&] { return g.ship.health < 100.0f; }, 80));
    EXPECT_FLOAT_EQ(g.ship.health, 90.0f);
    EXPECT_TRUE(g.weapons.enemyBullets.empty()) << "the pellet that hit is gone";
    HoldKey(kKeyB, false);
}

TEST_F(Combat, ShotsThatMeetNothingAreDroppedAndTheirTrailsDeletedOnceFaded) {
    Game& g = game;
    // High above the tunnel there is nothing to hit.
    AimShip({0, 8000, 0}, {0, 8000, 100});
    Frame();
    const int emitters = Emitters3D().Count(), objects = Objects().Count();
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    HoldKey(kSpace, true);
    size_t most = 0;
    // Past the first shot's life, so the oldest go while new ones come.
    for (int i = 0; i < kProjectileLifeFrames + 60; ++i) {
        Frame();
        most = std::max(most, g.weapons.playerShots.size());
    }
    HoldKey(kSpace, false);
    EXPECT_LE(most, static_cast<size_t>(kProjectileLifeFrames / 12 + 2)) << "each goes after its life";
    EXPECT_TRUE(FramesUntil([&] { return g.weapons.playerShots.empty(); }, kProjectileLifeFrames + 2));
    EXPECT_EQ(Objects().Count(), objects);
    // The trails stop with their shots and are deleted once their last particles (3.7 s) die.
    EXPECT_TRUE(FramesUntil([&] { return Emitters3D().Count() == emitters; }, 4 * 60 + 10));
    HoldKey(kKeyB, false);
}

TEST_F(Combat, AFirefightEndsInAnExplosionAndTheEmittersGoOnceSpent) {
    Game& g = game;
    PieceHazards& s = SpawnEnemyAt({0, 0, 200});
    g.weapons.fireInterval = 0.2f;
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    HoldKey(kSpace, true);
    const auto aimAtEnemy = [&] {
        if (s.enemy) AimShip(ShipPosition(), ObjectPosition(s.enemy));
    };
    ASSERT_TRUE(FramesUntil([&] { return aimAtEnemy(), s.enemyHealth < 100; }, 120));
    EXPECT_EQ(GetSpriteVisible(s.enemyHealthBar), 1) << "a hit shows the enemy's bar";
    ASSERT_TRUE(FramesUntil([&] { return aimAtEnemy(), s.enemyDestroyed; }, 300));
    HoldKey(kSpace, false);
    HoldKey(kKeyB, false);
    EXPECT_EQ(Get3DParticlesExists(s.enemyExplosionEmitter), 1);
    const uint32_t explosion = s.enemyExplosionEmitter;
    // Burnt out after its 300 particles' five seconds.
    EXPECT_TRUE(FramesUntil([&] { return !Get3DParticlesExists(explosion); }, 7 * 60));
    // The shots' trails and sparks have faded by now as well.
    EXPECT_TRUE(FramesUntil([&] { return g.effects.finishingEmitters.empty(); }, 5 * 60));
}

TEST_F(Combat, ARestartDeletesEveryEmitterTheRunMade) {
    Game& g = game;
    PieceHazards& s = SpawnEnemyAt({0, 0, 200});
    s.enemyFireInterval = 4;
    s.enemyHealth = 1000; // it lives to shoot back
    HoldKey(kKeyB, true); // B cancels the base speed: the ship holds its place
    HoldKey(kSpace, true);
    ASSERT_TRUE(
        FramesUntil([&] { return !g.weapons.enemyBullets.empty() && !g.weapons.playerShots.empty(); }, 150));
    HoldKey(kSpace, false);
    HoldKey(kKeyB, false);
    PressKey(27); // Escape: the pause menu
    clock.readStep = 50'000'000;
    Click(975, 340); // RESTART
    clock.readStep = 1000;
    ASSERT_EQ(g.session.state, kReady);
    EXPECT_TRUE(g.weapons.playerShots.empty());
    EXPECT_TRUE(g.weapons.enemyBullets.empty());
    EXPECT_TRUE(g.effects.finishingEmitters.empty());
    // What is left is the new tunnel's: its gems' sparkles and its enemies' trails.
    int expected = 0;
    for (size_t i = 0; i < g.tunnel.segments.size(); ++i)
        expected += (g.tunnel.segments[i].gemEmitter != 0) + (g.hazards.pieces[i].enemyTrailEmitter != 0);
    EXPECT_EQ(Emitters3D().Count(), expected);
}

TEST_F(CombatOnScreen, AFirefightShowsShotsTheEnemyTrailAndItsExplosion) {
    Game& g = game;
    PieceHazards& s = SpawnEnemyAt({0, 0, 220});
    HoldKey(kKeyB, true); // the ship holds its place
    HoldKey(kSpace, true);
    ASSERT_TRUE(FramesUntil([&] { return s.enemyHealth <= 60; }, 150));
    Frames(6); // the next shot on its way
    const PixelBuffer fight = CaptureFrame();
    SaveScreenshot(fight, "firefight.png");
    ASSERT_FALSE(g.weapons.playerShots.empty());
    ASSERT_TRUE(FramesUntil([&] { return s.enemyDestroyed; }, 150));
    HoldKey(kSpace, false);
    Frames(12);
    const PixelBuffer explosion = CaptureFrame();
    SaveScreenshot(explosion, "enemy-explosion.png");
    HoldKey(kKeyB, false);
    const float x = GetScreenXFrom3D(s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
    const float y = GetScreenYFrom3D(s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
    EXPECT_GT(OrangePixels(explosion, x, y), OrangePixels(fight, x, y) + 200)
        << "a fireball where the enemy was";
}

} // namespace
} // namespace zindral::test

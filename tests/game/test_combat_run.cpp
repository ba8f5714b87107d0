// An autopilot run of 5,000 frames that holds fire all the way: it kills what is ahead, and the
// live projectiles, emitters, objects and tweens stay bounded however long it flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "CombatFixture.h"
#include "Weapons.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include "tween/TweenRunner.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

class CombatRun : public CombatFixture {
  protected:
    unsigned Seed() const override { return 20261216; }
};

TEST_F(CombatRun, AnAutopilotRunWithFiringKillsAndKeepsItsLiveCountsBounded) {
    Game& g = game;
    g.session.autopilotFiresAlways = true;
    g.weapons.fireInterval = 0.2f; // as after the weapon upgrades
    std::set<uint32_t> enemyExplosions, mineExplosions;
    int mostShots = 0, mostEmitters = 0, mostObjects = 0, mostTweens = 0;
    for (int frame = 0; frame < 5000; ++frame) {
        g.ship.health = 1000; // the run goes on whatever it flies into
        PilotFrame();
        for (const PieceHazards& s : g.hazards.pieces) {
            if (s.enemyExplosionEmitter) enemyExplosions.insert(s.enemyExplosionEmitter);
            if (s.mineExplosionEmitter) mineExplosions.insert(s.mineExplosionEmitter);
        }
        mostShots = std::max(mostShots,
                             static_cast<int>(g.weapons.playerShots.size() + g.weapons.enemyBullets.size()));
        mostEmitters = std::max(mostEmitters, Emitters3D().Count());
        mostObjects = std::max(mostObjects, Objects().Count());
        mostTweens = std::max(mostTweens, Tweens().Count());
    }
    EXPECT_EQ(g.session.state, kPlaying);
    EXPECT_GT(g.tunnel.segmentCount, 8);
    EXPECT_GE(enemyExplosions.size() + mineExplosions.size(), 2u) << "it shoots what is ahead";
    // Bounds from the rates, not from the run's length: a shot every 4 frames lives at most
    // kProjectileLifeFrames, and its trail fades for 3.7 s after it; the tunnel's four pieces
    // hold the rest (enemy trails, gem sparkles, explosions, sparks).
    const int liveShots = kProjectileLifeFrames / 4, fadingTrails = 3.7 * 60 / 4;
    EXPECT_LT(mostShots, liveShots + 20);
    EXPECT_LT(mostEmitters, liveShots + fadingTrails + 40);
    EXPECT_LT(mostObjects, 300);
    EXPECT_LT(mostTweens, 40);
    RecordProperty("segments", g.tunnel.segmentCount);
    RecordProperty("kills", static_cast<int>(enemyExplosions.size() + mineExplosions.size()));
    std::printf(
        "autopilot: %d segments, %zu enemies and %zu mines exploded; at most %d projectiles, %d emitters, "
        "%d objects, %d tweens\n",
        g.tunnel.segmentCount, enemyExplosions.size(), mineExplosions.size(), mostShots, mostEmitters,
        mostObjects, mostTweens);
}

} // namespace
} // namespace zindral::test

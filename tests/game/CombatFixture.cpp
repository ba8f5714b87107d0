#include "CombatFixture.h"

#include "Hazards.h"
#include <orbix/Orbix.h>

namespace zindral::test {

using namespace orbix;

void CombatFixture::SetUp() {
    // Each clock read passes 50 ms, so the start-up splash is over in a few frames.
    clock.readStep = 50'000'000;
    GameOnOwnDisplay::SetUp();
    clock.readStep = 1000;
    // A window as large as the screen, not full-screen mode: the test display has no window manager.
    if (FullScreen()) {
        SetWindowSize(1920, 1080, 0);
    } else {
        ShrinkWindow();
    }
    Click(300, 500);
    ASSERT_EQ(Game().gameState, kPlaying) << "health " << Game().health << ", score " << Game().score
                                          << ", restart " << Game().restartRequested;
    for (TunnelSegment& s : Game().segments)
        DeleteHazards(s);
    AimShip({0, 0, 0}, {0, 0, 100});
}

namespace {

// The game places a hazard at the build cursor; the cursor is lent for the spawn.
TunnelSegment& SpawnAtCursor(Point3 at, void (*spawn)()) {
    GameState& g = Game();
    const Point3 cursor = g.buildCursor;
    g.buildCursor = at;
    spawn();
    g.buildCursor = cursor;
    return g.segments.back();
}

}  // namespace

TunnelSegment& CombatFixture::SpawnEnemyAt(Point3 at) { return SpawnAtCursor(at, SpawnEnemy); }

TunnelSegment& CombatFixture::SpawnMineAt(Point3 at) { return SpawnAtCursor(at, SpawnMine); }

void CombatFixture::AimShip(Point3 from, Point3 to) {
    const uint32_t ship = Game().playerSphere;
    SetObjectPosition(ship, from.x, from.y, from.z);
    SetObjectLookAt(ship, to.x, to.y, to.z, 0);
}

Point3 CombatFixture::ShipPosition() {
    return ObjectPosition(Game().playerSphere);
}

Point3 CombatFixture::ObjectPosition(uint32_t object) {
    return {GetObjectX(object), GetObjectY(object), GetObjectZ(object)};
}

} // namespace zindral::test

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
    ASSERT_EQ(game.session.state, kPlaying) << "health " << game.ship.health << ", score " << game.hud.score
                                            << ", restart " << game.session.restartRequested;
    for (PieceHazards& s : game.hazards.pieces)
        DeleteHazards(s);
    AimShip({0, 0, 0}, {0, 0, 100});
}

PieceHazards& CombatFixture::SpawnEnemyAt(Point3 at) {
    PieceHazards& piece = game.hazards.pieces.back();
    SpawnEnemy(piece, game.templates, game.effects, at);
    return piece;
}

PieceHazards& CombatFixture::SpawnMineAt(Point3 at) {
    PieceHazards& piece = game.hazards.pieces.back();
    SpawnMine(piece, game.templates, at);
    return piece;
}

void CombatFixture::AimShip(Point3 from, Point3 to) {
    const uint32_t ship = game.ship.sphere;
    SetObjectPosition(ship, from.x, from.y, from.z);
    SetObjectLookAt(ship, to.x, to.y, to.z, 0);
}

Point3 CombatFixture::ShipPosition() {
    return ObjectPosition(game.ship.sphere);
}

Point3 CombatFixture::ObjectPosition(uint32_t object) {
    return {GetObjectX(object), GetObjectY(object), GetObjectZ(object)};
}

} // namespace zindral::test

#pragma once
// A run in flight with the hazards of its tunnel cleared away, so a test places its own: an
// enemy, a mine or a dropped item at a chosen point, the ship aimed at it.
#include "GameOnOwnDisplay.h"
#include "Hazards.h"

namespace zindral::test {

class CombatFixture : public GameOnOwnDisplay<1920, 1080> {
  protected:
    void SetUp() override;
    // One tunnel for every run, so a test's flight does not depend on the clock.
    unsigned Seed() const override { return 1234567; }
    // Long flights render into a small window; screenshots want the whole screen.
    virtual bool FullScreen() const { return false; }

    // The hazard is put into the newest tunnel piece's record, at `at`.
    PieceHazards& SpawnEnemyAt(Point3 at);
    PieceHazards& SpawnMineAt(Point3 at);
    // Puts the ship at `from`, looking at `to`.
    static void AimShip(Point3 from, Point3 to);
    // Frames until `done` holds (true) or `limit` frames have passed (false).
    template <class Done> bool FramesUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static Point3 ShipPosition();
    static Point3 ObjectPosition(uint32_t object);
};

} // namespace zindral::test

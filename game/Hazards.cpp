#include "Hazards.h"

#include "GameState.h"
#include "Orbix.h"

using namespace orbix;

namespace zindral {

// Hazards are not placed yet: the pieces hold none, so there is nothing to spawn or run.
void SpawnBlocker() {}
void SpawnMine() {}
void SpawnEnemy() {}
void UpdateMines() {}
void UpdateEnemies() {}
void HandleHazardContact(TunnelSegment&, unsigned) {}

void SpinPickups() {
    for (const TunnelSegment& segment : Game().segments) {
        for (uint32_t coin : segment.coins)
            if (GetObjectExists(coin)) RotateObjectLocalX(coin, 2);
        if (segment.gem && GetObjectExists(segment.gem)) RotateObjectLocalX(segment.gem, 2);
    }
}

}  // namespace zindral

#include "Weapons.h"

namespace zindral {

// No projectiles exist yet, so firing and their updates change nothing.
void Fire() {}
void UpdatePlayerShots() {}
void UpdateEnemyBullets() {}

}  // namespace zindral

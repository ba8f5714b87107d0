#include "Boss.h"

namespace zindral {

// No boss is spawned yet: the boss room is an open chamber.
void SpawnBoss() {}
bool BossExists() { return false; }
void UpdateBoss() {}
void ForgetBoss() {}
void HandleBossContact(unsigned) {}
void ZeroBossHealth() {}

}  // namespace zindral

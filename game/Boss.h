#pragma once
// The boss round: the shielded boss in its sealed room, its carrier bomb, the disruptor that
// knocks the shield down, and its death, which opens the tunnel again.
#include <cstdint>

namespace zindral {

// In the boss room just added (the cursor is at its far end).
void SpawnBoss();
// True while a boss object is in play.
bool BossExists();
void UpdateBoss();
// The restart: the boss's objects, emitters and tween go and the whole record starts afresh.
void ForgetBoss();
// What the ship's slide touched, when it is a part of the boss round.
void HandleBossContact(uint32_t hit);
// Key D: the boss's health drops to 0.
void ZeroBossHealth();

// A player shot's hits.
void HurtBoss();
void ShootCarrier();
void KnockShieldDown();
void FlashShield();

} // namespace zindral

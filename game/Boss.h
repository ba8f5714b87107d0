#pragma once
// The boss round. It arrives with its own work; the tunnel builds the boss room and the game
// loop asks for the boss at their places already.
namespace zindral {

void SpawnBoss();
// True while a boss object is in play.
bool BossExists();
void UpdateBoss();
// The restart forgets the boss.
void ForgetBoss();
// What the ship's slide touched, when it is a part of the boss round.
void HandleBossContact(unsigned hit);
// Key D: the boss's health drops to 0.
void ZeroBossHealth();

}  // namespace zindral

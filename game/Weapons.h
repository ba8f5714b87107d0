#pragma once
// The player's cannons and the enemies' pellets. Firing arrives with the weapons; the ship
// and the game loop already call every entry point at its place.
namespace zindral {

void Fire();
void UpdatePlayerShots();
void UpdateEnemyBullets();

}  // namespace zindral

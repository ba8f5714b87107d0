#pragma once
// The player's cannons and disruptor, the enemies' pellets, and what a hit does.
namespace zindral {

struct TunnelSegment;

// Every frame the fire input is held: the loaded disruptor at once, else a pellet from the
// next cannon when the fire timer reaches the interval.
void Fire();
void UpdatePlayerShots();
// Every frame an enemy sees the player: a pellet when its own timer is due.
void EnemyFire(TunnelSegment& enemy);
void UpdateEnemyBullets();
// The restart: every projectile goes with its trail.
void ClearProjectiles();

// Projectiles are dropped once this far from the ship (the camera's far range) or this old.
inline constexpr float kProjectileRange = 3500.0f;
inline constexpr int kProjectileLifeFrames = 300;

} // namespace zindral

#pragma once
// The player's cannons and disruptor, and the enemies' pellets with what they do to the ship.
#include <cstdint>
#include <vector>

#include "Hud.h"
#include "Projectiles.h"
#include "Ship.h"
#include "Tunnel.h"

namespace zindral {

struct Weapons {
    std::vector<ShotRecord> playerShots, enemyBullets;
    // Seconds between pellets while fire is held; weapon upgrades shorten it.
    float fireInterval = 0.6f;
    float fireTimer = 0.0f;
    // The next pellet comes from the right cannon.
    bool alternateCannon = false;
    // The boss round's disruptor, picked up: the next fire input shoots it.
    bool disruptorLoaded = false;
};

// Every frame the fire input is held: the loaded disruptor (a clone of `disruptorModel`) at
// once, else a pellet from the next cannon when the fire timer reaches the interval.
void Fire(Weapons& weapons, const Ship& ship, const Effects& effects, uint32_t disruptorModel);
// An enemy's pellet from `from`, aimed at the ship.
void LaunchPellet(Weapons& weapons, const Effects& effects, Point3 from, uint32_t ship);
// Pellets fly on through everything but the tunnel's pipes and the ship, which takes 10.
void UpdateEnemyBullets(Weapons& weapons, Effects& effects, Ship& ship, Hud& hud, const Tunnel& tunnel);
// The restart: every projectile goes with its trail.
void ClearProjectiles(Weapons& weapons);

} // namespace zindral

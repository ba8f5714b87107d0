/*
 * Fires the ship's disruptor and pellets, launches enemy pellets at the ship and moves those
 * pellets until they hit something that stops them. A shot is built as a 3D object first, then
 * recorded with its position in one of the two lists in Weapons. Enemy pellets are stepped and
 * removed here, while player shots are only created and cleared.
 */
#include "Weapons.h"

#include "ObjectPosition.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kPelletRadius = 1.0f;
constexpr float kPelletStep = 3.0f;

// Placed at the ship with its world rotation.
void PlaceAtShip(uint32_t object, uint32_t ship) {
    SetObjectPosition(object, GetObjectWorldX(ship), GetObjectWorldY(ship), GetObjectWorldZ(ship));
    SetObjectRotationQuat(object, GetObjectWorldQuatW(ship), GetObjectWorldQuatX(ship),
                          GetObjectWorldQuatY(ship), GetObjectWorldQuatZ(ship));
}

// Consumes the loaded disruptor and also zeroes the fire timer, so the next pellet has to wait a
// full interval. Its record is marked big and gets no trail emitter here.
void FireDisruptor(Weapons& weapons, const Ship& ship, uint32_t disruptorModel) {
    ShotRecord shot;
    shot.big = true;
    shot.object = CloneObject(disruptorModel);
    SetObjectCollisionMode(shot.object, 0);
    PlaceAtShip(shot.object, ship.sphere);
    MoveObjectLocalZ(shot.object, 15);
    shot.position = PositionOf(shot.object);
    weapons.playerShots.push_back(shot);
    PlayGameSound("sounds/fire-disruptor-sound.wav");
    weapons.disruptorLoaded = false;
    weapons.fireTimer = 0;
}

void FirePellet(Weapons& weapons, const Ship& ship, const Effects& effects) {
    ShotRecord shot;
    shot.object = CreateObjectSphere(1, 4, 4);
    SetObjectColor(shot.object, 255, 255, 0, 255);
    SetObjectCollisionMode(shot.object, 0);
    PlaceAtShip(shot.object, ship.sphere);
    // Alternate cannons, each turned a degree inwards so the two streams converge.
    const bool right = weapons.alternateCannon;
    // The offsets come before the turns because they are local moves: turning first would swing
    // the muzzle position too. With 10 units to each side and one degree inwards, straight paths
    // cross about 573 units ahead. The forward offset grows with speed, so a baseSpeed of 2 gives
    // 5.
    MoveObjectLocalX(shot.object, right ? 10.0f : -10.0f);
    MoveObjectLocalZ(shot.object, 3 + ship.baseSpeed);
    RotateObjectLocalY(shot.object, right ? -1.0f : 1.0f);
    RotateObjectLocalX(shot.object, -0.5f);
    weapons.alternateCannon = !weapons.alternateCannon;
    // Read back after the moves, so the record and the trail both start at the muzzle.
    shot.position = PositionOf(shot.object);
    shot.emitter = CreateEmitter(ShotTrailPreset(effects), shot.position);
    weapons.playerShots.push_back(shot);
    weapons.fireTimer = 0;
    PlayGameSound("sounds/shot-fire-sound.wav");
}

} // namespace

void Fire(Weapons& weapons, const Ship& ship, const Effects& effects, uint32_t disruptorModel) {
    if (weapons.disruptorLoaded) {
        FireDisruptor(weapons, ship, disruptorModel);
        return;
    }
    // A fixed amount per call, so the rate depends on how often this runs: the default interval of
    // 0.6 takes about twelve calls.
    weapons.fireTimer += 0.05f;
    if (weapons.fireTimer >= weapons.fireInterval) FirePellet(weapons, ship, effects);
}

void LaunchPellet(Weapons& weapons, const Effects& effects, Point3 from, uint32_t ship) {
    ShotRecord pellet;
    pellet.object = CreateObjectSphere(1, 8, 8);
    SetObjectEmissiveColor(pellet.object, 255, 0, 0);
    SetObjectCollisionMode(pellet.object, 0);
    SetObjectPosition(pellet.object, from.x, from.y, from.z);
    const Point3 target = PositionOf(ship);
    // Aims at where the ship is now; the pellet must already be in position, since the direction
    // is taken from there.
    SetObjectLookAt(pellet.object, target.x, target.y, target.z, 0);
    pellet.position = from;
    pellet.emitter = CreateEmitter(PelletTrailPreset(effects), pellet.position);
    weapons.enemyBullets.push_back(pellet);
    PlayGameSound("sounds/enemy-shot-sound.wav", 40);
}

void UpdateEnemyBullets(Weapons& weapons, Effects& effects, Ship& ship, Hud& hud, const Tunnel& tunnel) {
    if (weapons.enemyBullets.empty()) return;
    ShipCollisionOn collision(ship.sphere);
    std::vector<ShotRecord>& pellets = weapons.enemyBullets;
    // The index advances only when a pellet is kept, because removal puts another one, if there is
    // one, in the same slot. The `pellet` reference must not be used after RemoveProjectile.
    for (size_t i = 0; i < pellets.size();) {
        ShotRecord& pellet = pellets[i];
        if (OutOfPlay(pellet, ship.sphere)) {
            RemoveProjectile(effects, pellets, i);
            continue;
        }
        pellet.frames += 1;
        bool spent = false;
        // Whatever else it meets (a coin, a blocker, an enemy), it flies on through.
        for (int sweep = 0; sweep < kSweepsPerFrame && !spent; ++sweep) {
            const uint32_t hit = StepProjectile(pellet, kPelletStep, kPelletRadius);
            // A sweep that meets nothing ends this frame's move; one that meets something the
            // pellet ignores is followed by another, up to kSweepsPerFrame.
            if (hit == 0) break;
            const bool onShip = hit == ship.sphere;
            // Being spent ends the sweeps, so one pellet damages the ship at most once.
            spent = onShip || IsTunnelPipe(tunnel, hit);
            if (onShip) Damage(ship, hud, 10);
        }
        if (spent) {
            Sparks(effects, pellet.position);
            PlayGameSound("sounds/hit-pipe-sound.wav");
            RemoveProjectile(effects, pellets, i);
        } else {
            ++i;
        }
    }
}

// Leaves the fire timer, interval and disruptorLoaded as they were.
void ClearProjectiles(Weapons& weapons) {
    DeleteProjectiles(weapons.playerShots);
    DeleteProjectiles(weapons.enemyBullets);
}

} // namespace zindral

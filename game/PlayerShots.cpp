/*
 * Steps each player shot along its path and applies what it hits. A shot is dropped when it is out
 * of play or used up; one that meets the boss or the shield flies on and is swept again within the
 * frame. The ship's collision is on only while this runs, so that a shot turned back can hit it.
 */
#include "PlayerShots.h"

#include "Boss.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kShotRadius = 3.0f;
constexpr float kDisruptorStep = 20.0f;

// What a player shot's hit does to its target; true when the shot is used up.
bool ResolveShotHit(Game& g, ShotRecord& shot, uint32_t hit) {
    for (PieceHazards& s : g.hazards.pieces) {
        if (s.enemy && hit == s.enemy) {
            SetSpriteVisible(s.enemyHealthBar, 1);
            s.enemyHealth -= 20;
        }
        if (s.mine && hit == s.mine) {
            if (s.mineHealthBar) SetSpriteVisible(s.mineHealthBar, 1);
            s.mineHealth -= 20;
        }
    }
    // Hitting the boss or the shield does not use the shot up, so the caller moves it again at
    // once, and a further hit in the same frame counts again.
    BossState& b = g.boss;
    const bool onBoss = b.boss && hit == b.boss;
    const bool onShield = b.shieldSphere && hit == b.shieldSphere;
    if (onBoss) HurtBoss(b);
    if (b.carrier && hit == b.carrier) ShootCarrier(b);
    if (onShield) {
        if (shot.big) {
            KnockShieldDown(b, g.hud);
        } else {
            FlashShield(b);
            RotateObjectLocalX(shot.object, 180); // bounced back
        }
    }
    // A shot turned back by the shield hurts the ship past its shield points.
    if (hit == g.ship.sphere) g.ship.health -= 10;
    if (onShield) PlayGameSound("sounds/shield-hit-sound.wav");
    if (onBoss) PlayGameSound("sounds/boss-hit-sound.wav");
    if (onShield || onBoss) return false;
    Sparks(g.effects, shot.position);
    PlayGameSound("sounds/hit-pipe-sound.wav");
    return true;
}

} // namespace

void UpdatePlayerShots(Game& g) {
    SweepSpentEmitters(g.effects);
    std::vector<ShotRecord>& shots = g.weapons.playerShots;
    if (shots.empty()) return;
    ShipCollisionOn collision(g.ship.sphere);
    // The index moves on only when the shot stays: removing one shifts the next into its place.
    for (size_t i = 0; i < shots.size();) {
        ShotRecord& shot = shots[i];
        if (OutOfPlay(shot, g.ship.sphere)) {
            RemoveProjectile(g.effects, shots, i);
            continue;
        }
        shot.frames += 1;
        // An ordinary shot adds the ship's base speed, so at a base speed of 5 it moves 15 a step.
        const float step = shot.big ? kDisruptorStep : 10 + g.ship.baseSpeed;
        bool usedUp = false;
        // A shot that meets nothing takes one step; one turned back once and then clear takes two.
        for (int sweep = 0; sweep < kSweepsPerFrame; ++sweep) {
            const uint32_t hit = StepProjectile(shot, step, kShotRadius);
            if (hit == 0) break;
            usedUp = ResolveShotHit(g, shot, hit);
            if (usedUp) break;
        }
        if (usedUp) {
            RemoveProjectile(g.effects, shots, i);
        } else {
            ++i;
        }
    }
}

} // namespace zindral

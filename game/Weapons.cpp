#include "Weapons.h"

#include "Boss.h"
#include "Effects.h"
#include "GameState.h"
#include "Hud.h"
#include "ObjectPosition.h"
#include <orbix/Orbix.h>
#include "SoundBank.h"

using namespace orbix;

namespace zindral {

namespace {

constexpr float kShotRadius = 3.0f, kPelletRadius = 1.0f;
constexpr float kDisruptorStep = 20.0f, kPelletStep = 3.0f;
// A projectile that keeps meeting things is moved and tested again within the frame; this
// bounds the work one projectile can take in a frame.
constexpr int kSweepsPerFrame = 1000;

// Placed at the ship with its world rotation.
void PlaceAtShip(uint32_t object) {
    const uint32_t ship = Game().playerSphere;
    SetObjectPosition(object, GetObjectWorldX(ship), GetObjectWorldY(ship), GetObjectWorldZ(ship));
    SetObjectRotationQuat(object, GetObjectWorldQuatW(ship), GetObjectWorldQuatX(ship),
                          GetObjectWorldQuatY(ship), GetObjectWorldQuatZ(ship));
}

void FireDisruptor() {
    GameState& g = Game();
    ShotRecord shot;
    shot.big = true;
    shot.object = CloneObject(g.boss.disruptorModel);
    SetObjectCollisionMode(shot.object, 0);
    PlaceAtShip(shot.object);
    MoveObjectLocalZ(shot.object, 15);
    shot.position = PositionOf(shot.object);
    g.playerShots.push_back(shot);
    PlayGameSound("sounds/fire-disruptor-sound.wav");
    g.disruptorLoaded = false;
    g.fireTimer = 0;
    g.boss.dropActive = false;
}

void FirePellet() {
    GameState& g = Game();
    ShotRecord shot;
    shot.object = CreateObjectSphere(1, 4, 4);
    SetObjectColor(shot.object, 255, 255, 0, 255);
    SetObjectCollisionMode(shot.object, 0);
    PlaceAtShip(shot.object);
    // Alternate cannons, each turned a degree inwards so the two streams converge.
    const bool right = g.alternateCannon;
    MoveObjectLocalX(shot.object, right ? 10.0f : -10.0f);
    MoveObjectLocalZ(shot.object, 3 + g.baseSpeed);
    RotateObjectLocalY(shot.object, right ? -1.0f : 1.0f);
    RotateObjectLocalX(shot.object, -0.5f);
    g.alternateCannon = !g.alternateCannon;
    shot.position = PositionOf(shot.object);
    shot.emitter = CreateEmitter(ShotTrailPreset(), shot.position);
    g.playerShots.push_back(shot);
    g.fireTimer = 0;
    PlayGameSound("sounds/shot-fire-sound.wav");
}

// Deletes the projectile; its trail stops and fades out.
void RemoveProjectile(std::vector<ShotRecord>& list, size_t i) {
    if (GetObjectExists(list[i].object)) DeleteObject(list[i].object);
    StopEmitter(list[i].emitter);
    list.erase(list.begin() + static_cast<long>(i));
}

bool OutOfPlay(const ShotRecord& shot) {
    return shot.frames > kProjectileLifeFrames || !GetObjectExists(shot.object) ||
           Distance(shot.position, PositionOf(Game().playerSphere)) > kProjectileRange;
}

// Moves a projectile one step along its heading and sweeps a sphere over the step; the
// ship's own sphere counts.
uint32_t Step(ShotRecord& shot, float distance, float radius) {
    const Point3 from = shot.position;
    MoveObjectLocalZ(shot.object, distance);
    shot.position = PositionOf(shot.object);
    if (shot.emitter) Set3DParticlesPosition(shot.emitter, shot.position.x, shot.position.y, shot.position.z);
    return ObjectSphereCast(0, from.x, from.y, from.z, shot.position.x, shot.position.y, shot.position.z,
                            radius);
}

void Sparks(Point3 at) {
    LetEmitterFinish(CreateEmitter(SparkBurstPreset(), at));
}

// What a player shot's hit does to its target; true when the shot is used up.
bool ResolveShotHit(ShotRecord& shot, uint32_t hit) {
    GameState& g = Game();
    for (TunnelSegment& s : g.segments) {
        if (s.enemy && hit == s.enemy) {
            SetSpriteVisible(s.enemyHealthBar, 1);
            s.enemyHealth -= 20;
        }
        if (s.mine && hit == s.mine) {
            if (s.mineHealthBar) SetSpriteVisible(s.mineHealthBar, 1);
            s.mineHealth -= 20;
        }
    }
    const BossState& b = g.boss;
    const bool onBoss = b.boss && hit == b.boss;
    const bool onShield = b.shieldSphere && hit == b.shieldSphere;
    if (onBoss) HurtBoss();
    if (b.carrier && hit == b.carrier) ShootCarrier();
    if (onShield) {
        if (shot.big) {
            KnockShieldDown();
        } else {
            FlashShield();
            RotateObjectLocalX(shot.object, 180); // bounced back
        }
    }
    // A shot turned back by the shield hurts the ship past its shield points.
    if (hit == g.playerSphere) g.health -= 10;
    if (onShield) PlayGameSound("sounds/shield-hit-sound.wav");
    if (onBoss) PlayGameSound("sounds/boss-hit-sound.wav");
    if (onShield || onBoss) return false;
    Sparks(shot.position);
    PlayGameSound("sounds/hit-pipe-sound.wav");
    return true;
}

bool HitsPipe(uint32_t hit) {
    for (const TunnelSegment& s : Game().segments)
        if (hit == s.pipe) return true;
    return false;
}

// The ship's sphere takes part in the projectiles' sweeps only. Switching it on builds its
// collision tree, so callers do it only when there is a projectile to sweep.
class ShipCollisionOn {
  public:
    ShipCollisionOn() { SetObjectCollisionMode(Game().playerSphere, 1); }
    ~ShipCollisionOn() { SetObjectCollisionMode(Game().playerSphere, 0); }
};

} // namespace

void Fire() {
    GameState& g = Game();
    if (g.disruptorLoaded) {
        FireDisruptor();
        return;
    }
    g.fireTimer += 0.05f;
    if (g.fireTimer >= g.fireInterval) FirePellet();
}

void UpdatePlayerShots() {
    GameState& g = Game();
    SweepSpentEmitters();
    if (g.playerShots.empty()) return;
    ShipCollisionOn collision;
    std::vector<ShotRecord>& shots = g.playerShots;
    for (size_t i = 0; i < shots.size();) {
        ShotRecord& shot = shots[i];
        if (OutOfPlay(shot)) {
            RemoveProjectile(shots, i);
            continue;
        }
        shot.frames += 1;
        const float step = shot.big ? kDisruptorStep : 10 + g.baseSpeed;
        bool usedUp = false;
        for (int sweep = 0; sweep < kSweepsPerFrame; ++sweep) {
            const uint32_t hit = Step(shot, step, kShotRadius);
            if (hit == 0) break;
            usedUp = ResolveShotHit(shot, hit);
            if (usedUp) break;
        }
        if (usedUp) {
            RemoveProjectile(shots, i);
        } else {
            ++i;
        }
    }
}

void EnemyFire(TunnelSegment& s) {
    GameState& g = Game();
    s.enemyFireTimer += 0.05f;
    if (s.enemyFireTimer < s.enemyFireInterval) return;
    ShotRecord pellet;
    pellet.object = CreateObjectSphere(1, 8, 8);
    SetObjectEmissiveColor(pellet.object, 255, 0, 0);
    SetObjectCollisionMode(pellet.object, 0);
    SetObjectPosition(pellet.object, s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
    const Point3 player = PositionOf(g.playerSphere);
    SetObjectLookAt(pellet.object, player.x, player.y, player.z, 0);
    pellet.position = s.enemyPosition;
    pellet.emitter = CreateEmitter(PelletTrailPreset(), pellet.position);
    g.enemyBullets.push_back(pellet);
    PlayGameSound("sounds/enemy-shot-sound.wav", 40);
    s.enemyFireTimer = 0;
}

void UpdateEnemyBullets() {
    GameState& g = Game();
    if (g.enemyBullets.empty()) return;
    ShipCollisionOn collision;
    std::vector<ShotRecord>& pellets = g.enemyBullets;
    for (size_t i = 0; i < pellets.size();) {
        ShotRecord& pellet = pellets[i];
        if (OutOfPlay(pellet)) {
            RemoveProjectile(pellets, i);
            continue;
        }
        pellet.frames += 1;
        bool spent = false;
        // Whatever else it meets (a coin, a blocker, an enemy), it flies on through.
        for (int sweep = 0; sweep < kSweepsPerFrame && !spent; ++sweep) {
            const uint32_t hit = Step(pellet, kPelletStep, kPelletRadius);
            if (hit == 0) break;
            const bool onShip = hit == g.playerSphere;
            spent = onShip || HitsPipe(hit);
            if (onShip) Damage(10);
        }
        if (spent) {
            Sparks(pellet.position);
            PlayGameSound("sounds/hit-pipe-sound.wav");
            RemoveProjectile(pellets, i);
        } else {
            ++i;
        }
    }
}

void ClearProjectiles() {
    GameState& g = Game();
    for (std::vector<ShotRecord>* list : {&g.playerShots, &g.enemyBullets}) {
        for (ShotRecord& shot : *list) {
            if (shot.object && GetObjectExists(shot.object)) DeleteObject(shot.object);
            DeleteEmitterIfExists(shot.emitter);
        }
        list->clear();
    }
}

} // namespace zindral

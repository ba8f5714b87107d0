/*
 * Builds the boss in its sealed room, advances it one frame at a time and takes it apart when its
 * health runs out. All of it shares one BossState: SpawnBoss fills it, UpdateBoss moves the boss,
 * leaves the choice of manoeuvre to RunBossPhase and then runs the shield, the carrier and the
 * health bar. The functions for a player's shots mostly change health, flags and timers, and the
 * next update acts on them. UpdateBoss and those functions rely on the objects SpawnBoss created,
 * so it has to come first; ForgetBoss ends the cycle by resetting the whole record.
 */
#include "Boss.h"

#include <cmath>
#include <cstdlib>

#include "BossFlight.h"
#include "GameConstants.h"
#include "Handles.h"
#include "ObjectPosition.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kRoomDepth = 500.0f;
constexpr float kCarrierStep = 3.0f;
constexpr float kCarrierRadius = 7.0f;
constexpr float kCarrierMaxFrames = 400.0f;
constexpr float kBurstReach = 300.0f;

// An object used only for its position and angles: invisible and without collision, it lets the
// engine's move and look-at calls do the vector work for the probe, the exhaust anchor and the
// aim.
uint32_t HelperBox(float size) {
    const uint32_t box = CreateObjectBox(size, size, size);
    SetObjectCollisionMode(box, 0);
    SetObjectVisible(box, 0);
    return box;
}

// Where the boss waits: 500 units back into the room from its far end.
Point3 BossStart(Point3 cursor, int d) {
    // Each case steps against the heading: with the far end at z = 2000 and heading kPlusZ, the
    // boss starts at z = 1500. The default takes the remaining heading, towards negative Z.
    switch (d) {
    case kPlusY:
        return {cursor.x, cursor.y - kRoomDepth, cursor.z};
    case kMinusY:
        return {cursor.x, cursor.y + kRoomDepth, cursor.z};
    case kMinusX:
        return {cursor.x + kRoomDepth, cursor.y, cursor.z};
    case kPlusX:
        return {cursor.x - kRoomDepth, cursor.y, cursor.z};
    case kPlusZ:
        return {cursor.x, cursor.y, cursor.z - kRoomDepth};
    default:
        return {cursor.x, cursor.y, cursor.z + kRoomDepth};
    }
}

// Acts once, on the first frame in which nothing blocks the straight line from ship to shield. The
// flag it sets also permits attacks, since Travel launches no carrier before it.
void Announce(BossState& b, const Hud& hud, uint32_t shipSphere) {
    const Point3 ship = PositionOf(shipSphere), shield = PositionOf(b.shieldSphere);
    if (ObjectRayCast(0, ship.x, ship.y, ship.z, shield.x, shield.y, shield.z) != b.shieldSphere ||
        b.announced)
        return;
    SetFogMode(0);
    ShowBanner(hud, "BOSS ROUND!", {255, 0, 0});
    b.announced = true;
    HandOverMusic(Music().main, Music().boss);
}

void UpdateShield(BossState& b) {
    if (b.shieldUp) {
        SetObjectPosition(b.shieldSphere, b.position.x, b.position.y, b.position.z);
        // A deflected shot's flash fades.
        const int alpha = GetObjectAlpha(b.shieldSphere);
        // From a full flash of 255 this takes 52 updates and settles at 47, the first value not
        // above 50.
        if (alpha > 50) SetObjectAlpha(b.shieldSphere, alpha - 4);
        return;
    }
    // The 30 set by KnockShieldDown lasts about 300 updates at this rate. The sphere stays parked
    // until the update after shieldUp turns true, when the branch above brings it back to the
    // boss.
    b.shieldTimer -= 0.1f;
    if (b.shieldTimer <= 0) b.shieldUp = true;
}

void BurstCarrier(BossState& b, Ship& ship, Hud& hud, const Effects& effects) {
    const Point3 at = PositionOf(b.carrier);
    if (Distance(at, PositionOf(ship.sphere)) < kBurstReach + kShipBodyRadius) Damage(ship, hud, 20);
    // The handle is about to be overwritten, so an earlier burst that is still burning has to go
    // first or nothing could delete it.
    DeleteEmitterIfExists(b.carrierBurstEmitter);
    b.carrierBurstEmitter = CreateEmitter(BossBurstPreset(effects), at);
    DeleteEmitterIfExists(b.carrierTrail);
    DeleteObject(b.carrier);
    b.carrier = 0;
    PlayGameSound("sounds/enemy-explode-sound.wav");
    // LaunchCarrier resets neither the count nor the burst flag, so the next carrier depends on
    // their being cleared here.
    b.carrierFrames = 0;
    b.carrierActive = b.carrierBurst = false;
}

// The carrier flies at the ship; it bursts on meeting the ship or a wall in its own step, after
// 400 frames, or when a shot has hit it.
void FlyCarrier(BossState& b, Ship& ship, Hud& hud, const Effects& effects, const Tunnel& tunnel) {
    const Point3 from = PositionOf(b.carrier);
    MoveObjectLocalZ(b.carrier, kCarrierStep);
    const Point3 to = PositionOf(b.carrier);
    const uint32_t hit = ObjectSphereCast(0, from.x, from.y, from.z, to.x, to.y, to.z, kCarrierRadius);
    // Contact with anything else, the boss and its shield included, does not burst the carrier.
    if (hit && (hit == ship.sphere || hit == b.exitBlocker || IsTunnelWall(tunnel, hit)))
        b.carrierBurst = true;
    // This spins it about its own line of flight, so the heading is unchanged.
    RotateObjectLocalZ(b.carrier, 2);
    Set3DParticlesPosition(b.carrierTrail, to.x, to.y, to.z);
    b.carrierFrames += 1;
    if (b.carrierFrames > kCarrierMaxFrames) b.carrierBurst = true;
    if (b.carrierBurst) BurstCarrier(b, ship, hud, effects);
}

void UpdateHealthBar(BossState& b) {
    if (!b.healthBar || !GetSpriteExists(b.healthBar)) return;
    const int alpha = GetSpriteColorAlpha(b.healthBar);
    if (alpha > 0) SetSpriteColorAlpha(b.healthBar, alpha - 1);
    if (!GetObjectInScreen(b.boss)) {
        SetSpriteVisible(b.healthBar, 0);
        return;
    }
    SetSpriteVisible(b.healthBar, 1);
    const float x = GetScreenXFrom3D(b.position.x, b.position.y, b.position.z);
    const float y = GetScreenYFrom3D(b.position.x, b.position.y, b.position.z);
    SetSpritePosition(b.healthBar, x - 150, y - 25);
    SetSpriteScale(b.healthBar, b.health / 1000, 2);
    // SetSpriteColor takes an alpha as well, so the faded value is read back; a fixed one would
    // undo the fade every frame.
    const int kept = GetSpriteColorAlpha(b.healthBar);
    // Green falls with health: 650 gives 650 / 10 * 3 = 195. At exactly 700 neither line runs and
    // the bar keeps its last colour.
    if (b.health < 700) SetSpriteColor(b.healthBar, 250, static_cast<int>(b.health / 10 * 3), 0, kept);
    if (b.health > 700) SetSpriteColor(b.healthBar, 0, 255, 0, kept);
}

// The boss bursts and the room opens; what it left flying or burning finishes on its own.
void DestroyBoss(BossState& b, Hud& hud, Effects& effects) {
    b.deathEmitter = CreateEmitter(BossBurstPreset(effects), b.position);
    LetEmitterFinish(effects, b.deathEmitter);
    LetEmitterFinish(effects, b.carrierBurstEmitter);
    DeleteEmitterIfExists(b.exhaustLeft);
    DeleteEmitterIfExists(b.exhaustRight);
    StopEmitter(effects, b.carrierTrail);
    // With the handle cleared, a later ForgetBoss no longer refers to this trail.
    b.carrierTrail = 0;
    DeleteObjectIfExists(b.carrier);
    b.carrierActive = false;
    DeleteObjectIfExists(b.boss);
    DeleteObjectIfExists(b.shieldSphere);
    DeleteObjectIfExists(b.exitBlocker);
    if (b.turnTween) DeleteTween(b.turnTween);
    b.turnTween = 0;
    // The update stops with the boss, so its bar would stay wherever it was.
    if (b.healthBar) SetSpriteVisible(b.healthBar, 0);
    PlayGameSound("sounds/player-explode-sound.wav");
    HandOverMusic(Music().boss, Music().main);
    AddScore(hud, 1000);
    ShowBanner(hud, "BOSS DESTROYED!", {255, 255, 0});
}

} // namespace

void SpawnBoss(BossState& b, const Templates& templates, uint32_t shieldTexture, const Effects& effects,
               Point3 cursor, int d) {
    b.health = 1000;
    b.announced = b.carrierActive = b.dropActive = false;

    b.boss = LoadObject("models/wasp-hunter.fbx");
    SetObjectImage(b.boss, LoadImage("textures/wasp-hunter-texture.jpg"), 0);
    const Point3 start = BossStart(cursor, d);
    SetObjectPosition(b.boss, start.x, start.y, start.z);

    b.probe = HelperBox(5);
    b.anchor = HelperBox(2);
    b.shieldSphere = CreateObjectSphere(300, 15, 15);
    SetObjectImage(b.shieldSphere, shieldTexture, 0);
    SetObjectTransparency(b.shieldSphere, 1);
    SetObjectAlpha(b.shieldSphere, 50);
    SetObjectPosition(b.shieldSphere, start.x, start.y, start.z);
    // The room's far end is sealed by a plate facing back into the room.
    b.exitBlocker = CloneObject(templates.exitBlocker);
    ApplyTurns(b.exitBlocker, ExitBlockerPlacement(d));
    RotateObjectLocalX(b.exitBlocker, 180);
    SetObjectCullMode(b.exitBlocker, 0);
    SetObjectPosition(b.exitBlocker, cursor.x, cursor.y, cursor.z);
    SetObjectCollisionMode(b.exitBlocker, 1);
    b.aim = HelperBox(2);
    b.healthBar = CreateSprite(0);
    SetSpriteSize(b.healthBar, 300, 6);
    // The bar starts fully transparent and first shows when HurtBoss raises its alpha.
    SetSpriteColorAlpha(b.healthBar, 0);
    b.turnTween = CreateTweenObject(1);
    b.exhaustLeft = CreateEmitter(ExhaustPreset(effects), cursor);
    b.exhaustRight = CreateEmitter(ExhaustPreset(effects), cursor);
    b.position = start;
    b.phase = 0;
}

bool BossExists(const BossState& b) {
    return b.boss && GetObjectExists(b.boss);
}

void UpdateBoss(BossState& b, Ship& ship, Hud& hud, Effects& effects, const Tunnel& tunnel) {
    // Both numbers are drawn every frame, though only the probe of phase 0 uses them. Drawing them
    // only there would shift every later std::rand value.
    const int r1 = std::rand() % 360;
    const int r2 = std::rand() % 360;
    Announce(b, hud, ship.sphere);
    // The probe and the carrier meet the ship too.
    SetObjectCollisionMode(ship.sphere, 1);
    // Read before the move, so the exhausts, shield and health bar follow where the boss stood at
    // the start of the frame, unless phase 2 reads the position again.
    b.position = PositionOf(b.boss);
    PlaceExhausts(b);
    MoveObjectLocalZ(b.boss, b.forwardSpeed);
    RunBossPhase(b, effects, ship.sphere, r1, r2);
    UpdateShield(b);
    if (b.carrierActive) FlyCarrier(b, ship, hud, effects, tunnel);
    DeleteEmitterWhenSpent(b.carrierBurstEmitter);
    if (b.dropActive) {
        RotateObjectLocalX(b.disruptorModel, 2);
        RotateObjectLocalY(b.disruptorModel, 2);
        RotateObjectLocalZ(b.disruptorModel, 2);
    }
    UpdateHealthBar(b);
    // This comes after the other boss steps because they use objects that it deletes.
    if (b.health <= 0) DestroyBoss(b, hud, effects);
    // Off again, so the ship's own slide next frame does not meet its own sphere.
    SetObjectCollisionMode(ship.sphere, 0);
}

void ForgetBoss(BossState& b) {
    // Only the emitters and the tween are deleted here; the objects and the bar sprite just lose
    // their handles in the reset below.
    for (uint32_t* emitter :
         {&b.exhaustLeft, &b.exhaustRight, &b.carrierTrail, &b.carrierBurstEmitter, &b.deathEmitter})
        DeleteEmitterIfExists(*emitter);
    if (b.turnTween) DeleteTween(b.turnTween);
    // Object IDs start again at the next run: a stale boss part must not match a new object.
    b = BossState{};
}

// Twenty hits use up the 1000 health. The boss does not die here but in the next UpdateBoss, and
// the shield is not checked, so that is up to the caller.
void HurtBoss(BossState& b) {
    b.health -= 50;
    SetSpriteColorAlpha(b.healthBar, 255);
    SetSpriteVisible(b.healthBar, 1);
}

// The carrier must still exist, because its position is where the disruptor appears. The burst
// itself waits for FlyCarrier in the next update.
void ShootCarrier(BossState& b) {
    SetObjectPosition(b.disruptorModel, GetObjectX(b.carrier), GetObjectY(b.carrier), GetObjectZ(b.carrier));
    SetObjectCollisionMode(b.disruptorModel, 1);
    // While this is set, Travel starts no new carrier attack.
    b.dropActive = true;
    b.carrierBurst = true;
}

void KnockShieldDown(BossState& b, const Hud& hud) {
    PlayGameSound("sounds/boss-shield-down-sound.wav");
    ShowBanner(hud, "BOSS SHIELD DOWN!", {255, 255, 0});
    SetObjectPosition(b.shieldSphere, kParkedInWorld, kParkedInWorld, kParkedInWorld);
    b.shieldUp = false;
    b.shieldTimer = 30;
}

void FlashShield(const BossState& b) {
    SetObjectAlpha(b.shieldSphere, 255);
}

} // namespace zindral

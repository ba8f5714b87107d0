#include "Boss.h"

#include <cmath>
#include <cstdlib>

#include "BossFlight.h"
#include "Effects.h"
#include "GameConstants.h"
#include "GameState.h"
#include "Handles.h"
#include "Hud.h"
#include "ObjectPosition.h"
#include "Player.h"
#include "SoundBank.h"
#include "Tunnel.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kRoomDepth = 500.0f;
constexpr float kCarrierStep = 3.0f;
constexpr float kCarrierRadius = 7.0f;
constexpr float kCarrierMaxFrames = 400.0f;
constexpr float kBurstReach = 300.0f;

uint32_t HelperBox(float size) {
    const uint32_t box = CreateObjectBox(size, size, size);
    SetObjectCollisionMode(box, 0);
    SetObjectVisible(box, 0);
    return box;
}

// Where the boss waits: 500 units back into the room from its far end.
Point3 BossStart(Point3 cursor, int d) {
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

void Announce(BossState& b) {
    const Point3 ship = PositionOf(Game().playerSphere), shield = PositionOf(b.shieldSphere);
    if (ObjectRayCast(0, ship.x, ship.y, ship.z, shield.x, shield.y, shield.z) != b.shieldSphere ||
        b.announced)
        return;
    SetFogMode(0);
    ShowBanner("BOSS ROUND!", {255, 0, 0});
    b.announced = true;
    const MusicTracks& music = Music();
    if (GetMusicPlayingOGG(music.main)) StopMusicOGG(music.main);
    if (!GetMusicPlayingOGG(music.boss)) PlayMusicOGG(music.boss, 1);
}

void UpdateShield(BossState& b) {
    if (b.shieldUp) {
        SetObjectPosition(b.shieldSphere, b.position.x, b.position.y, b.position.z);
        // A deflected shot's flash fades.
        const int alpha = GetObjectAlpha(b.shieldSphere);
        if (alpha > 50) SetObjectAlpha(b.shieldSphere, alpha - 4);
        return;
    }
    b.shieldTimer -= 0.1f;
    if (b.shieldTimer <= 0) b.shieldUp = true;
}

bool IsTunnelWall(uint32_t hit) {
    for (const TunnelSegment& s : Game().segments)
        if (hit == s.pipe || hit == s.exitBlocker) return true;
    return false;
}

void BurstCarrier(BossState& b) {
    GameState& g = Game();
    const Point3 at = PositionOf(b.carrier);
    if (Distance(at, PositionOf(g.playerSphere)) < kBurstReach + kShipBodyRadius) Damage(20);
    DeleteEmitterIfExists(b.carrierBurstEmitter);
    b.carrierBurstEmitter = CreateEmitter(BossBurstPreset(), at);
    DeleteEmitterIfExists(b.carrierTrail);
    DeleteObject(b.carrier);
    b.carrier = 0;
    PlayGameSound("sounds/enemy-explode-sound.wav");
    b.carrierFrames = 0;
    b.carrierActive = b.carrierBurst = false;
}

// The carrier flies at the ship; it bursts on meeting the ship or a wall in its own step, after
// 400 frames, or when a shot has hit it.
void FlyCarrier(BossState& b) {
    const uint32_t ship = Game().playerSphere;
    const Point3 from = PositionOf(b.carrier);
    MoveObjectLocalZ(b.carrier, kCarrierStep);
    const Point3 to = PositionOf(b.carrier);
    const uint32_t hit = ObjectSphereCast(0, from.x, from.y, from.z, to.x, to.y, to.z, kCarrierRadius);
    if (hit && (hit == ship || hit == b.exitBlocker || IsTunnelWall(hit))) b.carrierBurst = true;
    RotateObjectLocalZ(b.carrier, 2);
    Set3DParticlesPosition(b.carrierTrail, to.x, to.y, to.z);
    b.carrierFrames += 1;
    if (b.carrierFrames > kCarrierMaxFrames) b.carrierBurst = true;
    if (b.carrierBurst) BurstCarrier(b);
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
    const int kept = GetSpriteColorAlpha(b.healthBar);
    if (b.health < 700) SetSpriteColor(b.healthBar, 250, static_cast<int>(b.health / 10 * 3), 0, kept);
    if (b.health > 700) SetSpriteColor(b.healthBar, 0, 255, 0, kept);
}

// The boss bursts and the room opens; what it left flying or burning finishes on its own.
void DestroyBoss(BossState& b) {
    b.deathEmitter = CreateEmitter(BossBurstPreset(), b.position);
    LetEmitterFinish(b.deathEmitter);
    LetEmitterFinish(b.carrierBurstEmitter);
    DeleteEmitterIfExists(b.exhaustLeft);
    DeleteEmitterIfExists(b.exhaustRight);
    StopEmitter(b.carrierTrail);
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
    const MusicTracks& music = Music();
    if (GetMusicPlayingOGG(music.boss)) StopMusicOGG(music.boss);
    if (!GetMusicPlayingOGG(music.main)) PlayMusicOGG(music.main, 1);
    AddScore(1000);
    ShowBanner("BOSS DESTROYED!", {255, 255, 0});
}

} // namespace

void SpawnBoss() {
    GameState& g = Game();
    BossState& b = g.boss;
    const Point3 cursor = g.buildCursor;
    const int d = g.buildDirection;
    b.health = 1000;
    b.announced = b.carrierActive = b.dropActive = false;

    b.boss = LoadObject("models/wasp-hunter.fbx");
    SetObjectImage(b.boss, LoadImage("textures/wasp-hunter-texture.jpg"), 0);
    const Point3 start = BossStart(cursor, d);
    SetObjectPosition(b.boss, start.x, start.y, start.z);

    b.probe = HelperBox(5);
    b.anchor = HelperBox(2);
    b.shieldSphere = CreateObjectSphere(300, 15, 15);
    SetObjectImage(b.shieldSphere, g.textures.circleGrid, 0);
    SetObjectTransparency(b.shieldSphere, 1);
    SetObjectAlpha(b.shieldSphere, 50);
    SetObjectPosition(b.shieldSphere, start.x, start.y, start.z);
    // The room's far end is sealed by a plate facing back into the room.
    b.exitBlocker = CloneObject(g.templates.exitBlocker);
    ApplyTurns(b.exitBlocker, ExitBlockerPlacement(d));
    RotateObjectLocalX(b.exitBlocker, 180);
    SetObjectCullMode(b.exitBlocker, 0);
    SetObjectPosition(b.exitBlocker, cursor.x, cursor.y, cursor.z);
    SetObjectCollisionMode(b.exitBlocker, 1);
    b.aim = HelperBox(2);
    b.healthBar = CreateSprite(0);
    SetSpriteSize(b.healthBar, 300, 6);
    SetSpriteColorAlpha(b.healthBar, 0);
    b.turnTween = CreateTweenObject(1);
    b.exhaustLeft = CreateEmitter(ExhaustPreset(), cursor);
    b.exhaustRight = CreateEmitter(ExhaustPreset(), cursor);
    b.position = start;
    b.phase = 0;
}

bool BossExists() {
    const uint32_t boss = Game().boss.boss;
    return boss && GetObjectExists(boss);
}

void UpdateBoss() {
    GameState& g = Game();
    BossState& b = g.boss;
    const int r1 = std::rand() % 360;
    const int r2 = std::rand() % 360;
    Announce(b);
    // The probe and the carrier meet the ship too.
    SetObjectCollisionMode(g.playerSphere, 1);
    b.position = PositionOf(b.boss);
    PlaceExhausts(b);
    MoveObjectLocalZ(b.boss, b.forwardSpeed);
    RunBossPhase(b, r1, r2);
    UpdateShield(b);
    if (b.carrierActive) FlyCarrier(b);
    DeleteEmitterWhenSpent(b.carrierBurstEmitter);
    if (b.dropActive) {
        RotateObjectLocalX(b.disruptorModel, 2);
        RotateObjectLocalY(b.disruptorModel, 2);
        RotateObjectLocalZ(b.disruptorModel, 2);
    }
    UpdateHealthBar(b);
    if (b.health <= 0) DestroyBoss(b);
    // Off again, so the ship's own slide next frame does not meet its own sphere.
    SetObjectCollisionMode(g.playerSphere, 0);
}

void ForgetBoss() {
    GameState& g = Game();
    BossState& b = g.boss;
    for (uint32_t* emitter :
         {&b.exhaustLeft, &b.exhaustRight, &b.carrierTrail, &b.carrierBurstEmitter, &b.deathEmitter})
        DeleteEmitterIfExists(*emitter);
    if (b.turnTween) DeleteTween(b.turnTween);
    // Object IDs start again at the next run: a stale boss part must not match a new object.
    b = BossState{};
    g.disruptorLoaded = false;
}

void HandleBossContact(uint32_t hit) {
    GameState& g = Game();
    BossState& b = g.boss;
    if (hit == b.disruptorModel) {
        PlayGameSound("sounds/boss-drop-pickup-sound.wav", 70);
        SetObjectPosition(b.disruptorModel, kParkedInWorld, kParkedInWorld, kParkedInWorld);
        ShowBanner("DISRUPTOR LOADED!", {255, 255, 0});
        g.disruptorLoaded = true;
    }
    if (hit == b.exitBlocker || hit == b.shieldSphere) {
        Damage(5);
        PlayGameSound("sounds/hit-pipe-sound.wav");
        SlideShip();
    }
    if (hit == b.boss) Damage(500);
}

void ZeroBossHealth() {
    Game().boss.health = 0;
}

void HurtBoss() {
    BossState& b = Game().boss;
    b.health -= 50;
    SetSpriteColorAlpha(b.healthBar, 255);
    SetSpriteVisible(b.healthBar, 1);
}

void ShootCarrier() {
    BossState& b = Game().boss;
    SetObjectPosition(b.disruptorModel, GetObjectX(b.carrier), GetObjectY(b.carrier), GetObjectZ(b.carrier));
    SetObjectCollisionMode(b.disruptorModel, 1);
    b.dropActive = true;
    b.carrierBurst = true;
}

void KnockShieldDown() {
    BossState& b = Game().boss;
    PlayGameSound("sounds/boss-shield-down-sound.wav");
    ShowBanner("BOSS SHIELD DOWN!", {255, 255, 0});
    SetObjectPosition(b.shieldSphere, kParkedInWorld, kParkedInWorld, kParkedInWorld);
    b.shieldUp = false;
    b.shieldTimer = 30;
}

void FlashShield() {
    SetObjectAlpha(Game().boss.shieldSphere, 255);
}

} // namespace zindral

#include "Hazards.h"

#include <algorithm>
#include <cstdlib>

#include "Effects.h"
#include "GameConstants.h"
#include "GameState.h"
#include "Handles.h"
#include "Hud.h"
#include "ObjectPosition.h"
#include "Player.h"
#include "SoundBank.h"
#include "Weapons.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kWanderRange = 20.0f;
constexpr float kEnemyMoveSeconds = 2.0f;

Point3 PlayerPosition() {
    return PositionOf(Game().playerSphere);
}

uint32_t MakeHealthBar(float width, float height) {
    const uint32_t bar = CreateSprite(0);
    SetSpriteSize(bar, width, height);
    SetSpriteVisible(bar, 0);
    return bar;
}

// A full-screen explosion where the ship rammed something, played once.
uint32_t RamExplosion() {
    const uint32_t sprite = CloneSprite(Game().explosionTemplate);
    SetSpriteScale(sprite, 9, 9);
    SetSpritePositionByOffset(sprite, kCanvasCentreX, kCanvasCentreY);
    SetSpriteVisible(sprite, 1);
    PlaySprite(sprite, 60, 0, 1, 64);
    return sprite;
}

bool SpriteFinished(uint32_t sprite) {
    return sprite == 0 || !GetSpriteExists(sprite) || !GetSpritePlaying(sprite);
}

// The tween that moves an enemy around its home goes with it.
void DeleteEnemyObjects(TunnelSegment& s) {
    DeleteObjectIfExists(s.enemy);
    if (s.enemyMoveTween) DeleteTween(s.enemyMoveTween);
    s.enemyMoveTween = 0;
    DeleteEmitterIfExists(s.enemyTrailEmitter);
    DeleteSpriteIfExists(s.enemyHealthBar);
}

void PlaceBar(uint32_t bar, float x, float y, float health, float fullHealth) {
    SetSpritePosition(bar, x, y);
    SetSpriteScale(bar, health / fullHealth, 1);
    SetSpriteColor(bar, 250, static_cast<int>(health * 3), 0, 255);
}

void UpdateMine(TunnelSegment& s) {
    if (s.mineHealthBar) {
        const Point3 p = s.minePosition;
        const float x = GetScreenXFrom3D(p.x, p.y, p.z), y = GetScreenYFrom3D(p.x, p.y + 10, p.z);
        SetSpritePositionByOffset(s.mineHealthBar, x, y);
        SetSpriteScale(s.mineHealthBar, s.mineHealth / 100, 1);
        SetSpriteColor(s.mineHealthBar, 250, static_cast<int>(s.mineHealth * 3), 0, 255);
    }
    if (s.mine && GetObjectExists(s.mine) && !GetObjectInScreen(s.mine)) SetSpriteVisible(s.mineHealthBar, 0);
    if (s.mineHealth > 0 || s.mineExploded) return;
    // Shot to pieces: a fireball and no sprite; the mine itself goes with the next clean-up.
    PlayGameSound("sounds/enemy-explode-sound.wav");
    DeleteSpriteIfExists(s.mineHealthBar);
    s.mineExplosionEmitter = CreateEmitter(MineExplosionPreset(), PositionOf(s.mine));
    s.mineExploded = true;
}

void Wander(TunnelSegment& s) {
    if (GetTweenObjectPlaying(s.enemyMoveTween, s.enemy)) return;
    float target[3];
    const float home[3] = {s.enemyHome.x, s.enemyHome.y, s.enemyHome.z};
    for (int axis = 0; axis < 3; ++axis) {
        std::rand(); // drawn and discarded
        target[axis] = home[axis] + static_cast<float>(std::rand() % 40) - kWanderRange;
    }
    SetTweenObjectX(s.enemyMoveTween, s.enemyPosition.x, target[0], 1);
    SetTweenObjectY(s.enemyMoveTween, s.enemyPosition.y, target[1], 1);
    SetTweenObjectZ(s.enemyMoveTween, s.enemyPosition.z, target[2], 1);
    PlayTweenObject(s.enemyMoveTween, s.enemy, 0);
}

void DropItem(TunnelSegment& s) {
    const Templates& t = Game().templates;
    const int r = std::rand() % 4;
    if (r == 0) return;
    const uint32_t kinds[] = {t.heart, t.shield, t.weapon};
    s.dropKind = r - 1;
    s.drop = CloneObject(kinds[s.dropKind]);
    SetObjectPosition(s.drop, s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
    const Point3 player = PlayerPosition();
    SetObjectLookAt(s.drop, player.x, player.y, player.z, 0);
}

void DestroyEnemy(TunnelSegment& s) {
    DropItem(s);
    s.enemyDestroyed = true;
    PlayGameSound("sounds/enemy-explode-sound.wav");
    s.enemyExplosionEmitter = CreateEmitter(EnemyExplosionPreset(), PositionOf(s.enemy));
    DeleteEnemyObjects(s);
    AddScore(50);
}

void UpdateEnemy(TunnelSegment& s) {
    const Point3 player = PlayerPosition();
    SetObjectLookAt(s.enemy, player.x, player.y, player.z, 0);
    if (s.enemyHealthBar) {
        const Point3 p = s.enemyPosition;
        PlaceBar(s.enemyHealthBar, GetScreenXFrom3D(p.x - 5, p.y, p.z), GetScreenYFrom3D(p.x, p.y + 5, p.z),
                 s.enemyHealth, 100);
        if (!GetObjectInScreen(s.enemy)) SetSpriteVisible(s.enemyHealthBar, 0);
    }
    if (s.enemyHealth > 0) {
        if (ObjectRayCast(0, player.x, player.y, player.z, s.enemyPosition.x, s.enemyPosition.y,
                          s.enemyPosition.z) == s.enemy)
            EnemyFire(s);
        Wander(s);
        s.enemyPosition = PositionOf(s.enemy);
        const Point3 back = s.enemyHome - s.enemyPosition;
        Set3DParticlesPosition(s.enemyTrailEmitter, s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
        Set3DParticlesDirection(s.enemyTrailEmitter, back.x, back.y, back.z, 0);
    }
    if (s.enemyHealth <= 0 && !s.enemyDestroyed) DestroyEnemy(s);
}

void CollectDrop(TunnelSegment& s) {
    GameState& g = Game();
    DeleteObjectIfExists(s.drop);
    switch (s.dropKind) {
    case kHeartDrop:
        PlayGameSound("sounds/heart-pickup-sound.wav");
        g.health = std::min(g.health + 10, 100.0f);
        ShowBanner("HEALTH +10!", {0, 255, 0});
        break;
    case kShieldDrop:
        PlayGameSound("sounds/shield-pickup-sound.wav");
        g.shield += 20;
        SetTweenSpriteX(g.shieldFrameTween, GetSpriteX(g.shieldFrameSprite), 20, 8);
        SetTweenSpriteX(g.shieldBarTween, GetSpriteX(g.shieldBarSprite), 50, 8);
        PlayTweenSprite(g.shieldFrameTween, g.shieldFrameSprite, 0);
        PlayTweenSprite(g.shieldBarTween, g.shieldBarSprite, 0);
        g.shield = std::min(g.shield, 100.0f);
        ShowBanner("SHIELD +20!", {0, 255, 0});
        break;
    default:
        PlayGameSound("sounds/weapon-pickup-sound.wav");
        g.fireInterval = std::max(g.fireInterval - 0.1f, 0.2f);
        ShowBanner("WEAPON SPEED UP!", {0, 255, 0});
        break;
    }
}

} // namespace

void SpawnBlocker() {
    GameState& g = Game();
    TunnelSegment& s = g.segments.back();
    s.blocker = CloneObject(g.templates.blocker);
    SetObjectPosition(s.blocker, g.buildCursor.x, g.buildCursor.y, g.buildCursor.z);
    const int d = g.buildDirection;
    if (d == kPlusY || d == kMinusY) RotateObjectLocalZ(s.blocker, 90);
    if (d == kMinusX || d == kPlusX) RotateObjectLocalX(s.blocker, 90);
    if (d == kPlusZ || d == kMinusZ) RotateObjectLocalY(s.blocker, 90);
}

void SpawnMine() {
    GameState& g = Game();
    TunnelSegment& s = g.segments.back();
    s.mine = CloneObject(g.templates.mine);
    SetObjectPosition(s.mine, g.buildCursor.x, g.buildCursor.y, g.buildCursor.z);
    s.minePosition = g.buildCursor;
    s.mineHealthBar = MakeHealthBar(150, 4);
    SetSpriteDepth(s.mineHealthBar, 1);
}

void SpawnEnemy() {
    GameState& g = Game();
    TunnelSegment& s = g.segments.back();
    s.enemy = CloneObject(g.templates.enemy);
    SetObjectPosition(s.enemy, g.buildCursor.x, g.buildCursor.y, g.buildCursor.z);
    s.enemyPosition = s.enemyHome = g.buildCursor;
    s.enemyHealth = 100;
    s.enemyFireInterval = 4.0f + static_cast<float>(std::rand() % 2);
    s.enemyHealthBar = MakeHealthBar(100, 4);
    s.enemyMoveTween = CreateTweenObject(kEnemyMoveSeconds);
    s.enemyTrailEmitter = CreateEmitter(EnemyTrailPreset(), g.buildCursor);
}

void UpdateMines() {
    for (TunnelSegment& s : Game().segments)
        UpdateMine(s);
}

void UpdateEnemies() {
    for (TunnelSegment& s : Game().segments) {
        // A burst that has played out goes; the enemy itself is already gone.
        DeleteEmitterWhenSpent(s.enemyExplosionEmitter);
        if (s.enemy) UpdateEnemy(s);
    }
}

void HandleHazardContact(TunnelSegment& s, uint32_t hit) {
    GameState& g = Game();
    // A rammed blocker or mine stays solid until its explosion has played, but hurts once.
    if (s.blocker && hit == s.blocker) {
        SlideShip();
        if (!s.blockerHit) {
            s.blockerHit = true;
            DeleteSpriteIfExists(g.blockerExplosionSprite);
            g.blockerExplosionSprite = RamExplosion();
            PlayGameSound("sounds/enemy-explode-sound.wav");
            Damage(20);
        }
    }
    if (s.mine && hit == s.mine) {
        SlideShip();
        if (!s.mineExploded) {
            s.mineExploded = true;
            s.mineExplosionSprite = RamExplosion();
            PlayGameSound("sounds/enemy-explode-sound.wav");
            Damage(s.mineHealth);
        }
    }
    if (s.enemy && hit == s.enemy) {
        Damage(s.enemyHealth);
        s.enemyHealth = 0;
    }
    if (s.drop && hit == s.drop) CollectDrop(s);
}

void ClearFinishedExplosions() {
    GameState& g = Game();
    const bool blockerExplosionOver = SpriteFinished(g.blockerExplosionSprite);
    for (TunnelSegment& s : g.segments) {
        if (s.blockerHit && blockerExplosionOver) DeleteObjectIfExists(s.blocker);
        if (s.mineExploded && SpriteFinished(s.mineExplosionSprite)) {
            DeleteObjectIfExists(s.mine);
            // Its bar would otherwise be left wherever it was last shown.
            DeleteSpriteIfExists(s.mineHealthBar);
            DeleteEmitterWhenSpent(s.mineExplosionEmitter);
            DeleteSpriteIfExists(s.mineExplosionSprite);
        }
    }
    if (blockerExplosionOver) DeleteSpriteIfExists(g.blockerExplosionSprite);
}

void SpinPickups() {
    const GameState& g = Game();
    for (const TunnelSegment& s : g.segments) {
        for (uint32_t coin : s.coins)
            if (GetObjectExists(coin)) RotateObjectLocalX(coin, 2);
        if (s.gem && GetObjectExists(s.gem)) RotateObjectLocalX(s.gem, 2);
        if (s.drop && GetObjectExists(s.drop)) RotateObjectLocalY(s.drop, 2);
        // Blockers spin faster as the run speeds up.
        if (s.blocker && GetObjectExists(s.blocker)) RotateObjectLocalX(s.blocker, g.baseSpeed / 2);
        if (s.mine && GetObjectExists(s.mine)) {
            RotateObjectLocalX(s.mine, 0.2f);
            RotateObjectLocalY(s.mine, 0.2f);
            RotateObjectLocalZ(s.mine, 0.2f);
        }
    }
}

void DeleteHazards(TunnelSegment& s) {
    DeleteObjectIfExists(s.blocker);
    DeleteObjectIfExists(s.mine);
    DeleteEnemyObjects(s);
    DeleteObjectIfExists(s.drop);
    DeleteEmitterIfExists(s.mineExplosionEmitter);
    DeleteEmitterIfExists(s.enemyExplosionEmitter);
    DeleteSpriteIfExists(s.mineHealthBar);
    DeleteSpriteIfExists(s.mineExplosionSprite);
}

} // namespace zindral

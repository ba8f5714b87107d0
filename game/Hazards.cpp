/*
 * Creates, runs and clears the hazards of the tunnel pieces, with a PieceHazards record holding
 * the handles and state of each piece. The spawn functions fill a record, the update functions
 * then move, aim and draw from it, and health at or below zero starts the explosion. Nothing here
 * lowers health; the updates only react to it. A mine's or blocker's object outlives its hit until
 * ClearFinishedExplosions removes it, while an enemy's goes at once and only its burst remains.
 */
#include "Hazards.h"

#include <cstdlib>

#include "Handles.h"
#include "ObjectPosition.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

// Half the width of the random span in Wander, so it must stay half of the 40 used there.
constexpr float kWanderRange = 20.0f;
// Each leg takes this long whatever its length, so a farther target means a faster enemy.
constexpr float kEnemyMoveSeconds = 2.0f;

uint32_t MakeHealthBar(float width, float height) {
    const uint32_t bar = CreateSprite(0);
    SetSpriteSize(bar, width, height);
    SetSpriteVisible(bar, 0);
    return bar;
}

// A sprite that was never made counts as finished, so a mine without an explosion sprite is not
// held back.
bool SpriteFinished(uint32_t sprite) {
    return sprite == 0 || !GetSpriteExists(sprite) || !GetSpritePlaying(sprite);
}

// The tween that moves an enemy around its home goes with it.
void DeleteEnemyObjects(PieceHazards& s) {
    DeleteObjectIfExists(s.enemy);
    if (s.enemyMoveTween) DeleteTween(s.enemyMoveTween);
    s.enemyMoveTween = 0;
    DeleteEmitterIfExists(s.enemyTrailEmitter);
    DeleteSpriteIfExists(s.enemyHealthBar);
}

// The bar shrinks and reddens together: health 50 of 100 gives half the width and a green of 150.
void PlaceBar(uint32_t bar, float x, float y, float health, float fullHealth) {
    SetSpritePosition(bar, x, y);
    SetSpriteScale(bar, health / fullHealth, 1);
    SetSpriteColor(bar, 250, static_cast<int>(health * 3), 0, 255);
}

void UpdateMine(PieceHazards& s, const Effects& effects) {
    if (s.mineHealthBar) {
        const Point3 p = s.minePosition;
        const float x = GetScreenXFrom3D(p.x, p.y, p.z), y = GetScreenYFrom3D(p.x, p.y + 10, p.z);
        SetSpritePositionByOffset(s.mineHealthBar, x, y);
        SetSpriteScale(s.mineHealthBar, s.mineHealth / 100, 1);
        SetSpriteColor(s.mineHealthBar, 250, static_cast<int>(s.mineHealth * 3), 0, 255);
    }
    if (s.mine && GetObjectExists(s.mine) && !GetObjectInScreen(s.mine)) SetSpriteVisible(s.mineHealthBar, 0);
    // The flag lets the explosion start once, though health stays at or below zero on later
    // frames.
    if (s.mineHealth > 0 || s.mineExploded) return;
    // Shot to pieces: a fireball and no sprite; the mine itself goes with the next clean-up.
    PlayGameSound("sounds/enemy-explode-sound.wav");
    DeleteSpriteIfExists(s.mineHealthBar);
    // Reads the position from the mine object, which therefore has to exist still.
    s.mineExplosionEmitter = CreateEmitter(MineExplosionPreset(effects), PositionOf(s.mine));
    s.mineExploded = true;
}

void Wander(PieceHazards& s) {
    // A new target is picked only when the last leg has ended, otherwise the enemy would change
    // course every frame.
    if (GetTweenObjectPlaying(s.enemyMoveTween, s.enemy)) return;
    float target[3];
    const float home[3] = {s.enemyHome.x, s.enemyHome.y, s.enemyHome.z};
    for (int axis = 0; axis < 3; ++axis) {
        std::rand(); // drawn and discarded
        // The offset runs from -20 to 19: with home at 100, a draw of 5 gives 85. Measuring from
        // home, not from the present position, keeps the enemy from drifting away.
        target[axis] = home[axis] + static_cast<float>(std::rand() % 40) - kWanderRange;
    }
    SetTweenObjectX(s.enemyMoveTween, s.enemyPosition.x, target[0], 1);
    SetTweenObjectY(s.enemyMoveTween, s.enemyPosition.y, target[1], 1);
    SetTweenObjectZ(s.enemyMoveTween, s.enemyPosition.z, target[2], 1);
    PlayTweenObject(s.enemyMoveTween, s.enemy, 0);
}

void DropItem(PieceHazards& s, const Templates& t, Point3 ship) {
    // One roll in four drops nothing; 1, 2 and 3 become drop kinds 0, 1 and 2, so the array below
    // must keep the order of DropKind.
    const int r = std::rand() % 4;
    if (r == 0) return;
    const uint32_t kinds[] = {t.heart, t.shield, t.weapon};
    s.dropKind = r - 1;
    s.drop = CloneObject(kinds[s.dropKind]);
    SetObjectPosition(s.drop, s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
    SetObjectLookAt(s.drop, ship.x, ship.y, ship.z, 0);
}

void DestroyEnemy(PieceHazards& s, const Effects& effects, Hud& hud, const Templates& templates,
                  Point3 ship) {
    DropItem(s, templates, ship);
    s.enemyDestroyed = true;
    PlayGameSound("sounds/enemy-explode-sound.wav");
    // Has to come before DeleteEnemyObjects, which zeroes the enemy handle this position is read
    // from.
    s.enemyExplosionEmitter = CreateEmitter(EnemyExplosionPreset(effects), PositionOf(s.enemy));
    DeleteEnemyObjects(s);
    AddScore(hud, 50);
}

// Every frame the enemy sees the ship: a pellet when its own timer is due.
void EnemyFire(PieceHazards& s, Weapons& weapons, const Effects& effects, uint32_t ship) {
    // Counts frames with a clear view, not time: an interval of 4 takes about 80 of them. The
    // count is kept while the view is blocked.
    s.enemyFireTimer += 0.05f;
    if (s.enemyFireTimer < s.enemyFireInterval) return;
    LaunchPellet(weapons, effects, s.enemyPosition, ship);
    s.enemyFireTimer = 0;
}

void UpdateEnemy(PieceHazards& s, Weapons& weapons, const Effects& effects, Hud& hud,
                 const Templates& templates, uint32_t ship) {
    const Point3 player = PositionOf(ship);
    SetObjectLookAt(s.enemy, player.x, player.y, player.z, 0);
    if (s.enemyHealthBar) {
        const Point3 p = s.enemyPosition;
        PlaceBar(s.enemyHealthBar, GetScreenXFrom3D(p.x - 5, p.y, p.z), GetScreenYFrom3D(p.x, p.y + 5, p.z),
                 s.enemyHealth, 100);
        if (!GetObjectInScreen(s.enemy)) SetSpriteVisible(s.enemyHealthBar, 0);
    }
    if (s.enemyHealth > 0) {
        // The ray from the ship must meet this enemy first; any other object it reports in between
        // holds the fire.
        if (ObjectRayCast(0, player.x, player.y, player.z, s.enemyPosition.x, s.enemyPosition.y,
                          s.enemyPosition.z) == s.enemy)
            EnemyFire(s, weapons, effects, ship);
        Wander(s);
        // Taken after Wander so the trail follows the object, and so the next leg starts where
        // this one ended.
        s.enemyPosition = PositionOf(s.enemy);
        // Points from the enemy towards its home: 10 units out along x gives -10 in x.
        const Point3 back = s.enemyHome - s.enemyPosition;
        Set3DParticlesPosition(s.enemyTrailEmitter, s.enemyPosition.x, s.enemyPosition.y, s.enemyPosition.z);
        Set3DParticlesDirection(s.enemyTrailEmitter, back.x, back.y, back.z, 0);
    }
    if (s.enemyHealth <= 0 && !s.enemyDestroyed) DestroyEnemy(s, effects, hud, templates, player);
}

} // namespace

// The three axis pairs exclude each other, so a blocker gets a single quarter turn.
void SpawnBlocker(PieceHazards& s, const Templates& templates, Point3 at, int d) {
    s.blocker = CloneObject(templates.blocker);
    SetObjectPosition(s.blocker, at.x, at.y, at.z);
    if (d == kPlusY || d == kMinusY) RotateObjectLocalZ(s.blocker, 90);
    if (d == kMinusX || d == kPlusX) RotateObjectLocalX(s.blocker, 90);
    if (d == kPlusZ || d == kMinusZ) RotateObjectLocalY(s.blocker, 90);
}

void SpawnMine(PieceHazards& s, const Templates& templates, Point3 at) {
    s.mine = CloneObject(templates.mine);
    SetObjectPosition(s.mine, at.x, at.y, at.z);
    // UpdateMine places the bar from this stored point, not from the object. Health is not set
    // here: the record must be fresh, with its default of 100.
    s.minePosition = at;
    s.mineHealthBar = MakeHealthBar(150, 4);
    SetSpriteDepth(s.mineHealthBar, 1);
}

void SpawnEnemy(PieceHazards& s, const Templates& templates, const Effects& effects, Point3 at) {
    s.enemy = CloneObject(templates.enemy);
    SetObjectPosition(s.enemy, at.x, at.y, at.z);
    s.enemyPosition = s.enemyHome = at;
    // The record's default is 0, which the first update would take for a dead enemy.
    s.enemyHealth = 100;
    s.enemyFireInterval = 4.0f + static_cast<float>(std::rand() % 2);
    s.enemyHealthBar = MakeHealthBar(100, 4);
    s.enemyMoveTween = CreateTweenObject(kEnemyMoveSeconds);
    s.enemyTrailEmitter = CreateEmitter(EnemyTrailPreset(effects), at);
}

void UpdateMines(Hazards& hazards, const Effects& effects) {
    for (PieceHazards& s : hazards.pieces)
        UpdateMine(s, effects);
}

void UpdateEnemies(Hazards& hazards, Weapons& weapons, const Effects& effects, Hud& hud,
                   const Templates& templates, uint32_t ship) {
    // Visits pieces without an enemy too, because a burst outlasts the enemy that caused it.
    for (PieceHazards& s : hazards.pieces) {
        // A burst that has played out goes; the enemy itself is already gone.
        DeleteEmitterWhenSpent(s.enemyExplosionEmitter);
        if (s.enemy) UpdateEnemy(s, weapons, effects, hud, templates, ship);
    }
}

void ClearFinishedExplosions(Hazards& hazards) {
    // Settled once before the loop, since one sprite serves all rammed blockers; its handle is
    // released only after the loop.
    const bool blockerExplosionOver = SpriteFinished(hazards.blockerExplosionSprite);
    for (PieceHazards& s : hazards.pieces) {
        if (s.blockerHit && blockerExplosionOver) DeleteObjectIfExists(s.blocker);
        // The flag stays set, so this block runs again each frame until the emitter is spent; the
        // other deletions find zeroed handles by then.
        if (s.mineExploded && SpriteFinished(s.mineExplosionSprite)) {
            DeleteObjectIfExists(s.mine);
            // Its bar would otherwise be left wherever it was last shown.
            DeleteSpriteIfExists(s.mineHealthBar);
            DeleteEmitterWhenSpent(s.mineExplosionEmitter);
            DeleteSpriteIfExists(s.mineExplosionSprite);
        }
    }
    if (blockerExplosionOver) DeleteSpriteIfExists(hazards.blockerExplosionSprite);
}

void SpinHazards(const Hazards& hazards, float baseSpeed) {
    for (const PieceHazards& s : hazards.pieces) {
        if (s.drop && GetObjectExists(s.drop)) RotateObjectLocalY(s.drop, 2);
        // A base speed of 1.5 turns the blocker by 0.75 a call.
        if (s.blocker && GetObjectExists(s.blocker)) RotateObjectLocalX(s.blocker, baseSpeed / 2);
        if (s.mine && GetObjectExists(s.mine)) {
            RotateObjectLocalX(s.mine, 0.2f);
            RotateObjectLocalY(s.mine, 0.2f);
            RotateObjectLocalZ(s.mine, 0.2f);
        }
    }
}

// Frees the handles but leaves health and the hit, exploded and destroyed flags as they were, so a
// record needs resetting before it carries new hazards. The shared blocker explosion sprite is not
// touched.
void DeleteHazards(PieceHazards& s) {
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

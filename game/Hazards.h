#pragma once
// Blockers, mines and enemies with their health bars and explosions, and the hearts, shields
// and weapon upgrades destroyed enemies drop.
#include <cstdint>
#include <vector>

#include "Effects.h"
#include "Hud.h"
#include "PieceLayout.h"
#include "Templates.h"
#include "Weapons.h"

namespace zindral {

enum DropKind : int { kHeartDrop = 0, kShieldDrop = 1, kWeaponDrop = 2 };

// The hazards one tunnel piece carries (engine handles, 0 = none).
struct PieceHazards {
    uint32_t blocker = 0;
    bool blockerHit = false;

    uint32_t mine = 0;
    Point3 minePosition;
    float mineHealth = 100.0f;
    uint32_t mineHealthBar = 0, mineExplosionEmitter = 0, mineExplosionSprite = 0;
    bool mineExploded = false;

    uint32_t enemy = 0;
    Point3 enemyPosition, enemyHome;
    uint32_t enemyMoveTween = 0, enemyTrailEmitter = 0, enemyExplosionEmitter = 0;
    float enemyHealth = 0.0f;
    uint32_t enemyHealthBar = 0;
    bool enemyDestroyed = false;
    float enemyFireInterval = 4.0f, enemyFireTimer = 0.0f;

    uint32_t drop = 0;
    int dropKind = 0;
};

struct Hazards {
    // One record for each tunnel piece, in the tunnel's order: pieces[i] rides on segments[i].
    std::vector<PieceHazards> pieces;
    // The one explosion sprite of a rammed blocker; a later ramming replaces it.
    uint32_t blockerExplosionSprite = 0;
};

// Each places its hazard at `at` (a blocker's bar across the heading `direction`).
void SpawnBlocker(PieceHazards& piece, const Templates& templates, Point3 at, int direction);
void SpawnMine(PieceHazards& piece, const Templates& templates, Point3 at);
void SpawnEnemy(PieceHazards& piece, const Templates& templates, const Effects& effects, Point3 at);
// Health bars, and the explosion of a mine shot to pieces.
void UpdateMines(Hazards& hazards, const Effects& effects);
// Aim at the ship, wander, shoot, health bars, death and drop.
void UpdateEnemies(Hazards& hazards, Weapons& weapons, const Effects& effects, Hud& hud,
                   const Templates& templates, uint32_t ship);
// Every frame: a rammed blocker or an exploded mine goes once its explosion has played.
void ClearFinishedExplosions(Hazards& hazards);
// Drops, blockers and mines turn; blockers faster as the run speeds up.
void SpinHazards(const Hazards& hazards, float baseSpeed);
// Deletes a piece's hazards with everything they made (bars, trails, tweens, explosions, drop).
void DeleteHazards(PieceHazards& piece);

} // namespace zindral

#pragma once
// Blockers, mines and enemies with their health bars and explosions, and the hearts, shields
// and weapon upgrades destroyed enemies drop.
#include <cstdint>

namespace zindral {

struct TunnelSegment;

enum DropKind : int { kHeartDrop = 0, kShieldDrop = 1, kWeaponDrop = 2 };

// Each places its hazard at the build cursor in the newest tunnel record.
void SpawnBlocker();
void SpawnMine();
void SpawnEnemy();
// Health bars, and the explosion of a mine shot to pieces.
void UpdateMines();
// Aim, wander, shoot, health bars, death and drop.
void UpdateEnemies();
// What the ship's slide touched, when it is this piece's hazard or dropped item.
void HandleHazardContact(TunnelSegment& segment, uint32_t hit);
// Every frame: a rammed blocker or an exploded mine goes once its explosion has played.
void ClearFinishedExplosions();
// Turns the coins, gems, drops, blockers and mines of every piece.
void SpinPickups();
// Deletes a record's hazards with everything they made (bars, trails, tweens, explosions, drop).
void DeleteHazards(TunnelSegment& segment);

} // namespace zindral

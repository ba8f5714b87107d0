#pragma once
// Blockers, mines and enemies. Their behaviour arrives with the pick-ups and enemies; the
// tunnel and the game loop already call every entry point at its place.
namespace zindral {

struct TunnelSegment;

// Each places its hazard at the build cursor in the newest tunnel record.
void SpawnBlocker();
void SpawnMine();
void SpawnEnemy();
void UpdateMines();
void UpdateEnemies();
// What the ship's slide touched, when it is this piece's hazard or dropped item.
void HandleHazardContact(TunnelSegment& segment, unsigned hit);
// Turns the coins and gems of every piece (and, later, the hazards and drops).
void SpinPickups();

}  // namespace zindral

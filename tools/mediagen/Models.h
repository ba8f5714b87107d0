#pragma once
#include "Mesh.h"

namespace orbix::mediagen {

// Pipe dimensions in model units (the pipe templates are scaled by 1.5 in the game,
// so one 375-unit lattice step is 250 model units).
constexpr float kPipeStep = 250.0f;
constexpr float kPipeInnerRadius = 70.0f;
constexpr float kPipeWall = 8.0f;
constexpr float kBossRoomInnerRadius = 300.0f;

// Tunnel pieces.
Mesh CornerPipe();       // origin heading +Z to (250, 0, 250) heading +X
Mesh StraightPipe();     // origin to (-250, 0, 0)
Mesh LongStraightPipe(); // origin to (-750, 0, 0)
Mesh BossRoom();         // origin to (-1500, 0, 0), a wide chamber between pipe openings
Mesh ExitBlocker();      // one-sided plate in the XY plane at z = 0, looking along +Z
Mesh Blocker();          // bar along Z through the origin

// Hazards and pick-ups; ships face +Z.
Mesh Mine();
Mesh Coin();
Mesh Gem();
Mesh Heart();
Mesh ShieldPickup();
Mesh WeaponPickup();
Mesh BossDrop();
Mesh EnemyShip();
Mesh WaspHunter();

} // namespace orbix::mediagen

#pragma once
// How the boss moves about its room: probing for free space, turning (tweened) and travelling,
// turning to the player to launch its carrier; its two exhausts follow it.
#include <cstdint>

#include "BossState.h"
#include "Effects.h"

namespace zindral {

// Puts the exhausts behind the boss at `b.position`, blowing away from its last manoeuvre's start.
void PlaceExhausts(BossState& b);
// One frame of the phase machine (0 probing, 1 travelling, 2 turning to the ship, 3 launching
// the carrier at it); r1 and r2 are the probe's random angles drawn this frame.
void RunBossPhase(BossState& b, const Effects& effects, uint32_t ship, int r1, int r2);
// Points the turn tween from the boss's angles to `aim`'s, each pair taken the short way round.
void SetTurnTowardsAim(BossState& b, int mode);

} // namespace zindral

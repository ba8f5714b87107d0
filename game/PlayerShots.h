#pragma once
// The player's shots in flight and what they hit: enemies and mines lose health, the boss and
// its carrier are hurt, the shield flashes and turns shots back (or drops, to the disruptor),
// and a shot turned back hurts the ship.
#include "Game.h"

namespace zindral {

void UpdatePlayerShots(Game& g);

} // namespace zindral

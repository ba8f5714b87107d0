#pragma once
// Whatever the ship's slide touched, and what that does to the ship: walls scrape it, plates
// stop it, rammed blockers, mines and enemies and the boss round's parts hurt it, coins, gems,
// dropped items and the disruptor are collected.
#include <cstdint>

#include "Game.h"

namespace zindral {

void HandleShipContact(Game& g, uint32_t hit);

} // namespace zindral

#pragma once
// The models every 3D object in play is cloned from, loaded once by start-up and parked out of
// sight (engine handles).
#include <cstdint>

namespace zindral {

struct Templates {
    uint32_t corner = 0, straight = 0, bossRoom = 0, longStraight = 0, blocker = 0, mine = 0;
    uint32_t exitBlocker = 0, coin = 0, gem = 0, heart = 0, shield = 0, weapon = 0, disruptor = 0, enemy = 0;
};

} // namespace zindral

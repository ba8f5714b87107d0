#pragma once
// The engine's own random numbers: a 16-bit-output linear congruential generator and MT19937.
// Both give the same sequence for the same seed on every platform.
#include <cstdint>

#include <orbix/Random.h>

namespace orbix {

// Start-up seeding: the LCG from the counter, then the twister from two LCG steps.
void SeedRandomFromCounter(uint64_t counter);

} // namespace orbix

#pragma once
// The engine's own random numbers: a 16-bit-output linear congruential generator and MT19937.
// Both give the same sequence for the same seed on every platform.
#include <cstdint>

namespace orbix {

int Random();
int Random(unsigned from, unsigned to);
int RandomSign(int value);
void SetRandomSeed(unsigned seed);

unsigned Random2();
int Random2(int a, int b);
void SetRandomSeed2(unsigned seed);

// Start-up seeding: the LCG from the counter, then the twister from two LCG steps.
void SeedRandomFromCounter(uint64_t counter);

}  // namespace orbix

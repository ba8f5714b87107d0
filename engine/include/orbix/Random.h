#pragma once
// Random numbers: a 16-bit linear congruential generator (Random) and MT19937 (Random2);
// both give the same sequence for the same seed on every platform.
#include <cstdint>

namespace orbix {

int Random();
int Random(unsigned from, unsigned to);
int RandomSign(int value);
void SetRandomSeed(unsigned seed);
unsigned Random2();
int Random2(int a, int b);
void SetRandomSeed2(unsigned seed);

}  // namespace orbix

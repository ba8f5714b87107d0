#pragma once
// Random numbers: a 16-bit linear congruential generator (Random, RandomSign) and MT19937
// (Random2). Both give the same sequence for the same seed on every platform; the engine
// seeds both from the clock when it starts.
#include <cstdint>

namespace orbix {

// Next value of the 16-bit generator, 0-65535.
int Random();
// Value from `from` to `to` inclusive; `to` is capped at 65535 and a `from` above `to` counts
// as 0 (no message).
int Random(unsigned from, unsigned to);
// `value` or -`value`, each with probability one half.
int RandomSign(int value);
// Restarts the 16-bit generator's sequence from `seed`.
void SetRandomSeed(unsigned seed);
// Next 32-bit value of MT19937.
unsigned Random2();
// Value between `a` and `b` inclusive, in either order.
int Random2(int a, int b);
// Restarts MT19937's sequence from `seed`.
void SetRandomSeed2(unsigned seed);

} // namespace orbix

/*
 * Runs two independent generators, each one process-wide instance created on first use. Random and
 * RandomSign step the 16-bit one, Random2 the 32-bit twister, so draws from one never shift the
 * other's sequence. Seeding replaces the state that later draws continue from.
 */
#include "Random.h"

#include <algorithm>

namespace orbix {
namespace {

struct Lcg {
    uint32_t state = 0;
    uint32_t Step() {
        state = state * 214013u + 2531011u;
        return state >> 16;
    }
};

class MersenneTwister {
  public:
    MersenneTwister() { Seed(5489u); }
    void Seed(uint32_t seed) {
        words_[0] = seed;
        for (int i = 1; i < kSize; ++i) {
            words_[i] = 1812433253u * (words_[i - 1] ^ (words_[i - 1] >> 30)) + static_cast<uint32_t>(i);
        }
        index_ = kSize; // the next output regenerates the whole state
    }
    uint32_t Next() {
        if (index_ >= kSize) Regenerate();
        uint32_t y = words_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }

  private:
    static constexpr int kSize = 624;
    static constexpr int kShift = 397;
    void Regenerate() {
        for (int i = 0; i < kSize; ++i) {
            // Joins the top bit of one word to the low 31 bits of the next. The pass works in
            // place, so from i = 227 the shifted index wraps to words already renewed.
            uint32_t y = (words_[i] & 0x80000000u) | (words_[(i + 1) % kSize] & 0x7FFFFFFFu);
            uint32_t next = words_[(i + kShift) % kSize] ^ (y >> 1);
            words_[i] = (y & 1u) ? next ^ 0x9908B0DFu : next;
        }
        index_ = 0;
    }
    uint32_t words_[kSize];
    int index_ = kSize;
};

Lcg& TheLcg() {
    static Lcg lcg;
    return lcg;
}

MersenneTwister& TheTwister() {
    static MersenneTwister twister;
    return twister;
}

} // namespace

int Random() {
    return static_cast<int>(TheLcg().Step());
}

int Random(unsigned from, unsigned to) {
    uint32_t value = TheLcg().Step();
    // A step yields at most 65535, so the upper bound is capped there. Reversed bounds then start
    // at 0: from 10 to 5 gives 0 to 5.
    to = std::min(to, 65535u);
    if (from > to) from = 0;
    return static_cast<int>(from + value % (to - from + 1));
}

int RandomSign(int value) {
    return (TheLcg().Step() & 1u) ? -value : value;
}

void SetRandomSeed(unsigned seed) {
    TheLcg().state = seed;
}

unsigned Random2() {
    return TheTwister().Next();
}

int Random2(int a, int b) {
    if (a == b) return a;
    // The span is taken in 64 bits, since the full int range holds 2^32 values and would overflow
    // 32.
    int64_t lo = std::min(a, b);
    int64_t hi = std::max(a, b);
    return static_cast<int>(lo +
                            static_cast<int64_t>(TheTwister().Next() % static_cast<uint64_t>(hi - lo + 1)));
}

void SetRandomSeed2(unsigned seed) {
    TheTwister().Seed(seed);
}

void SeedRandomFromCounter(uint64_t counter) {
    Lcg& lcg = TheLcg();
    lcg.state = static_cast<uint32_t>(counter);
    uint32_t first = lcg.Step();
    uint32_t second = lcg.Step();
    // The first step fills the high half and the second the low half, leaving the LCG two steps
    // past the counter.
    TheTwister().Seed(first * 65536u + second);
}

} // namespace orbix

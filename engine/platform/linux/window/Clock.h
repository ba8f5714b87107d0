#pragma once
// The high-resolution counter and the coarse sleep that frame pacing is built on.
// Tests swap in their own clock so pacing and frame timing can be checked without waiting.
#include <cstdint>

namespace orbix {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint64_t Counter() = 0;   // monotonic counts
    virtual uint64_t Frequency() = 0; // counts per second
    virtual void SleepMilliseconds(int ms) = 0;
};

// The clock every timing read goes through; `clock` null restores the system clock.
void SetClock(Clock* clock);
Clock& ActiveClock();

} // namespace orbix

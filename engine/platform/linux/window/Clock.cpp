/*
 * Serves time in nanoseconds from CLOCK_MONOTONIC unless SetClock has installed another clock,
 * which stays owned by the caller and must outlive its use.
 */
#include "Clock.h"

#include <time.h>

namespace orbix {
namespace {

class MonotonicClock : public Clock {
  public:
    uint64_t Counter() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
    }
    uint64_t Frequency() override { return 1000000000ull; }
    void SleepMilliseconds(int ms) override {
        if (ms <= 0) return;
        timespec ts{ms / 1000, (ms % 1000) * 1000000L};
        // A signal can cut the sleep short; nanosleep then leaves the remaining time in ts, and
        // the loop sleeps that off.
        while (nanosleep(&ts, &ts) != 0) {
        }
    }
};

MonotonicClock& SystemClock() {
    static MonotonicClock clock;
    return clock;
}

Clock* activeClock = nullptr;

} // namespace

void SetClock(Clock* clock) {
    activeClock = clock;
}

Clock& ActiveClock() {
    return activeClock ? *activeClock : SystemClock();
}

} // namespace orbix

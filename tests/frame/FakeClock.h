#pragma once
// A clock the test moves by hand: every counter read advances it by `readStep` nanoseconds
// (so spin loops end), and sleeps advance it by exactly the time asked for.
#include <cstdint>
#include <vector>

#include "platform/linux/window/Clock.h"

namespace orbix::test {

class FakeClock : public Clock {
  public:
    static constexpr uint64_t kNsPerMs = 1000000;

    uint64_t Counter() override { return now += readStep; }
    uint64_t Frequency() override { return 1000000000; }
    void SleepMilliseconds(int ms) override {
        sleeps.push_back(ms);
        now += static_cast<uint64_t>(ms) * kNsPerMs;
    }
    void AdvanceMs(double ms) { now += static_cast<uint64_t>(ms * kNsPerMs); }

    uint64_t now = 0;
    uint64_t readStep = 0;
    std::vector<int> sleeps;
};

} // namespace orbix::test

/*
 * Supplies seconds from a replaceable clock, with one mutex guarding both reading and replacing
 * it.
 */
#include "AudioClock.h"

#include <chrono>
#include <mutex>

namespace orbix {

namespace {

struct ClockState {
    std::mutex lock; // the music thread reads the clock too
    std::function<double()> custom;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ClockState& State() {
    static ClockState state;
    return state;
}

} // namespace

double AudioClockSeconds() {
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    // The custom clock runs with the lock held, so it must not call AudioClockSeconds or
    // SetAudioClock itself: the mutex is not recursive.
    if (s.custom) return s.custom();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
}

void SetAudioClock(std::function<double()> clock) {
    ClockState& s = State();
    std::lock_guard guard(s.lock);
    s.custom = std::move(clock);
}

} // namespace orbix

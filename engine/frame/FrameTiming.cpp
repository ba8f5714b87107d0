/*
 * Turns a raw counter into engine seconds, holds frames to a target period and measures how long
 * each one took. The settings and results sit in the shared Timing() state, while the counter's
 * start and frequency are kept here. PaceFrame waits relative to lastPresentEnd, which
 * MeasureFrame stores, so each frame is paced first and measured afterwards.
 */
#include "FrameTiming.h"

#include <cmath>
#include <cstdint>

#include "core/FrameState.h"
#include "platform/linux/window/Clock.h"
#include "renderer/Renderer.h"

namespace orbix {
namespace {

constexpr float kLongestFrame = 0.2f;
// The coarse system sleep may overshoot; the last 3 ms are spent spinning on the counter.
constexpr int kSpinMarginMs = 3;

struct Counter {
    uint64_t start = 0;
    uint64_t frequency = 1;
};

Counter& TimerCounter() {
    static Counter counter;
    return counter;
}

} // namespace

void StartTimer() {
    Counter& c = TimerCounter();
    Clock& clock = ActiveClock();
    c.start = clock.Counter();
    c.frequency = clock.Frequency();
    // RefreshNow divides by the frequency, so zero must never be stored.
    if (c.frequency == 0) c.frequency = 1;
    Timing().now = 0.0;
}

double RefreshNow() {
    const Counter& c = TimerCounter();
    const uint64_t elapsed = ActiveClock().Counter() - c.start;
    Timing().now = static_cast<double>(elapsed) / static_cast<double>(c.frequency);
    return Timing().now;
}

float Timer() {
    return static_cast<float>(RefreshNow());
}

void ResetTimer() {
    TimingState& t = Timing();
    RefreshNow();
    // Moving the stored times back with the clock keeps differences intact: at now = 100 a
    // previous frame at 99.98 becomes -0.02, so the next delta is still correct.
    t.previousFrameTime -= t.now;
    t.lastPresentEnd -= t.now;
    TimerCounter().start = ActiveClock().Counter();
    t.now = 0.0;
}

void SetSyncRate(float fps, int mode) {
    TimingState& t = Timing();
    t.syncMode = mode != 0 ? 1 : 0;
    // Rates up to 0.5 mean no limit, because PaceFrame returns at once on a zero period.
    t.targetPeriod = fps <= 0.5f ? 0.0f : 1.0f / fps;
    t.vsyncOn = false;
    if (Renderer* r = CurrentRenderer()) r->SetVSync(0);
}

void SetVSync(int on) {
    TimingState& t = Timing();
    t.vsyncOn = on > 0;
    t.syncMode = on > 0 ? 2 : 0;
    // No desktop composition on this platform, so the swap interval is the value itself.
    if (Renderer* r = CurrentRenderer()) r->SetVSync(on);
}

void PaceFrame() {
    TimingState& t = Timing();
    if (t.targetPeriod <= 0.0f || t.syncMode >= 2) return;
    RefreshNow();
    if (t.syncMode == 0) {
        // At 60 fps with 5 ms already used, 11.67 ms remain; this floors to 11, sleeps 8 and
        // leaves the rest to the loop below.
        const int ms = static_cast<int>(std::floor((t.targetPeriod - (t.now - t.lastPresentEnd)) * 1000.0));
        if (ms > kSpinMarginMs) ActiveClock().SleepMilliseconds(ms - kSpinMarginMs);
    }
    while (RefreshNow() - t.lastPresentEnd < t.targetPeriod) {
    }
}

void MeasureFrame() {
    TimingState& t = Timing();
    RefreshNow();
    t.lastPresentEnd = t.now;
    const double delta = t.now - t.previousFrameTime;
    t.frameTime = static_cast<float>(delta);
    t.previousFrameTime = t.now;
    const float instantaneous = delta > 0.0 ? static_cast<float>(1.0 / delta) : 60.0f;
    t.smoothedFps = t.smoothedFps * 0.95f + instantaneous * 0.05f;
    // The smoothing sees the real delta; only the frame time the game steps by is clamped.
    if (delta > kLongestFrame) t.frameTime = kLongestFrame;
}

} // namespace orbix

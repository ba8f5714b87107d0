// Pacing and frame-time measurement against a clock the test controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FakeClock.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "frame/FrameCycle.h"
#include "frame/FrameTiming.h"

namespace orbix::test {
namespace {

// Swaps the engine's clock for one the test moves by hand, so waits and frame lengths come out as
// known numbers. The fixture installs the clock, resets the shared timing state and starts the
// timer, in that order, before each test. The pacing cases give PaceFrame a rate and the time
// already spent, then check its sleeps and the end time. The other tests go through MeasureFrame
// or Swap and read back the frame time, the smoothed rate or the timer.
class FrameTimingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetClock(&clock);
        Timing() = TimingState{};
        StartTimer();
    }
    // The clock is a member of the fixture, so the engine must let go of its pointer before the
    // fixture is destroyed.
    void TearDown() override { SetClock(nullptr); }

    FakeClock clock;
};

struct PacingCase {
    const char* name;
    float fps;
    int mode;
    bool vsync;
    double workMs;           // time spent in the frame before pacing
    std::vector<int> sleeps; // expected sleeps
    double endMs;            // expected clock time after pacing
};

class PacingTest : public FrameTimingTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTest, SleepsAllButThreeMillisecondsThenSpinsToThePeriod) {
    const PacingCase& c = GetParam();
    SetSyncRate(c.fps, c.mode);
    if (c.vsync) SetVSync(1);
    // In the spin-only case nothing else moves the clock, so without this cost the wait would
    // never end.
    clock.readStep = 50000; // each counter read costs 0.05 ms
    clock.AdvanceMs(c.workMs);
    PaceFrame();
    EXPECT_EQ(clock.sleeps, c.sleeps);
    const double nowMs = static_cast<double>(clock.now) / FakeClock::kNsPerMs;
    EXPECT_GE(nowMs, c.endMs);
    EXPECT_LT(nowMs, c.endMs + 0.2);
}

// At 60 fps the period is 16.67 ms: after 5 ms of work 11.67 remain, less 3 is 8.67, so 8 are
// slept. After 13.7 ms only 2.97 remain and there is no sleep.
INSTANTIATE_TEST_SUITE_P(
    Modes, PacingTest,
    ::testing::Values(PacingCase{"SleepThenSpin", 60, 0, false, 5.0, {8}, 1000.0 / 60},
                      PacingCase{"FourMillisecondsLeftSleepsOne", 60, 0, false, 12.5, {1}, 1000.0 / 60},
                      PacingCase{"ThreeOrLessOnlySpins", 60, 0, false, 13.7, {}, 1000.0 / 60},
                      PacingCase{"SpinOnlyMode", 60, 1, false, 5.0, {}, 1000.0 / 60},
                      PacingCase{"Thirty", 30, 0, false, 0.0, {30}, 1000.0 / 30},
                      PacingCase{"LateFrameDoesNotWait", 60, 0, false, 20.0, {}, 20.0},
                      PacingCase{"HalfAFrameOrLessIsUnlimited", 0.5f, 0, false, 5.0, {}, 5.0},
                      PacingCase{"VerticalSyncLeavesItToTheDisplay", 60, 0, true, 5.0, {}, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTimingTest, FramesOfTheTargetPeriodMeasureAsSixtyPerSecond) {
    SetSyncRate(60, 0);
    clock.readStep = 10000;
    for (int frame = 0; frame < 200; ++frame) {
        clock.AdvanceMs(4.0);
        PaceFrame();
        MeasureFrame();
        EXPECT_NEAR(GetFrameTime(), 1.0f / 60, 0.0002f) << frame;
    }
    // Each frame keeps 95% of the old rate, so after 200 frames the start from 0 leaves an error
    // of only about 0.002.
    EXPECT_NEAR(ScreenFPS(), 60.0f, 0.1f);
}

TEST_F(FrameTimingTest, LongFrameIsClampedButTheRateSeesItsRealLength) {
    clock.AdvanceMs(500);
    MeasureFrame();
    EXPECT_FLOAT_EQ(GetFrameTime(), 0.2f);
    // 500 ms is 2 fps, giving 0.1; the clamped 0.2 s would count as 5 fps and give 0.25.
    EXPECT_FLOAT_EQ(ScreenFPS(), 2.0f * 0.05f);
}

TEST_F(FrameTimingTest, ZeroDeltaCountsAsSixtyFramesPerSecond) {
    Timing().smoothedFps = 100.0f;
    MeasureFrame();
    EXPECT_FLOAT_EQ(GetFrameTime(), 0.0f);
    EXPECT_FLOAT_EQ(ScreenFPS(), 100.0f * 0.95f + 60.0f * 0.05f);
}

TEST_F(FrameTimingTest, ResetTimerRestartsTheClockWithoutDisturbingFrameTime) {
    clock.AdvanceMs(1000);
    MeasureFrame();
    EXPECT_NEAR(Timer(), 1.0f, 1e-6f);
    ResetTimer();
    EXPECT_FLOAT_EQ(Timer(), 0.0f);
    clock.AdvanceMs(16);
    MeasureFrame();
    EXPECT_NEAR(GetFrameTime(), 0.016f, 1e-6f);
    EXPECT_NEAR(Timer(), 0.016f, 1e-6f);
}

TEST_F(FrameTimingTest, FirstFrameAfterStartUpIsMeasuredFromTheEndOfStartUp) {
    const auto data = std::filesystem::temp_directory_path() / "orbix_frame_timing_data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    clock.AdvanceMs(1000); // time before the engine starts does not count
    InitEngine(nullptr, kRenderModeNoWindow, 0);
    EXPECT_EQ(GetErrorMode(), kErrorReport);
    clock.AdvanceMs(30);
    Swap();
    EXPECT_NEAR(GetFrameTime(), 0.030f, 1e-5f);
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace orbix::test

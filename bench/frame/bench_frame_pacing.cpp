// Frame pacing on a real window: 600 frames of Sync paced to 60 per second (the game's
// setting: sleep, then spin) on an empty scene, timed with the steady clock between the ends of consecutive
// Syncs. Reports the mean interval, its standard deviation (the jitter), the 99th percentile and the
// extremes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <orbix/Orbix.h>

namespace orbix {
namespace {

constexpr int kFrames = 600;

void BM_FramePacing(benchmark::State& state) {
    if (!OpenApplication()) {
        state.SkipWithError("no window");
        return;
    }
    SetSyncRate(60, 0);

    std::vector<double> intervals;
    intervals.reserve(kFrames);
    for (auto _ : state) {
        intervals.clear();
        Sync(); // the first frame includes start-up work
        auto previous = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            PumpMessages();
            Sync();
            const auto now = std::chrono::steady_clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
            previous = now;
        }
    }

    double sum = 0;
    for (double ms : intervals)
        sum += ms;
    const double mean = sum / static_cast<double>(intervals.size());
    double squares = 0;
    for (double ms : intervals)
        squares += (ms - mean) * (ms - mean);
    std::sort(intervals.begin(), intervals.end());
    state.counters["mean_ms"] = mean;
    state.counters["jitter_ms"] = std::sqrt(squares / static_cast<double>(intervals.size()));
    state.counters["min_ms"] = intervals.front();
    state.counters["max_ms"] = intervals.back();
    state.counters["p99_ms"] = intervals[intervals.size() * 99 / 100];

    CloseApplication();
}
BENCHMARK(BM_FramePacing)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orbix

BENCHMARK_MAIN();

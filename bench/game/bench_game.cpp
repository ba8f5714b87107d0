// The real game flown by its autopilot for 3,000 frames at 1920x1080, unthrottled, firing only
// at hazards ahead (BM_AutopilotRun; BM_AutopilotRenderScale the same with the 3D scene drawn
// at the argument's percent of the canvas's pixels) or holding fire throughout
// (BM_AutopilotCombat), with every stage of the frame timed: the game's update (its logic,
// tweens and the engine's Update), the shadow pass, the 3D draw, the 2D draw (behind, front and
// debug text) and the present. GL calls and the buffer swap are counted and timed at the
// driver's entry, so the engine's own CPU time is the frame's thread CPU time less the time
// inside the driver (engine_cpu); engine_cpu_net also leaves out the clock readings the timing
// itself makes, and the table printed at the end splits it by stage (FrameStages.h), with the GL
// calls and heap allocations of each. Run under xvfb-run at 1920x1080, one benchmark per process
// (--benchmark_filter): the game's sounds are loaded once per process. ORBIX_BENCH_FRAMES
// shortens the run; ORBIX_BENCH_PROBE_READS adds clock readings to every GL call, to measure
// what one costs in place.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameStages.h"
#include "Game.h"
#include "GameLoop.h"
#include "StartUp.h"
#include "common/AllocationCounter.h"
#include "common/BenchFigures.h"
#include "common/GLProbe.h"
#include "core/CpuTime.h"
#include "frame/FrameCycle.h"
#include "renderer/Renderer.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include <orbix/Orbix.h>

namespace {

using namespace orbix;
using orbix::bench::Percentile;
using Clock = std::chrono::steady_clock;

int FrameCount() {
    const char* frames = std::getenv("ORBIX_BENCH_FRAMES");
    const int n = frames ? std::atoi(frames) : 0;
    return n > 0 ? n : 3000;
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

enum Stage { kUpdate, kShadow, kDraw3D, kDraw2D, kPresent, kTotal, kEngineCpu, kStageCount };
constexpr const char* kStageNames[kStageCount] = {"update",  "shadow", "draw3d",    "draw2d",
                                                  "present", "frame",  "engine_cpu"};

struct FrameFigures {
    double ms[kStageCount] = {};
    GLProbeFigures gl;
    FrameStageFigures stages;
    uint64_t allocations = 0;
};

// One frame as Loop runs it, with the engine's Sync split into its stages.
FrameFigures TimedFrame(zindral::Game& game) {
    FrameFigures f;
    const uint64_t allocationsStart = AllocationCount();
    const double cpuStart = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    {
        StageScope scope(kStageEngineUpdate);
        PumpMessages();
    }
    {
        StageScope scope(kStageGameLogic);
        zindral::GameFrame(game);
    }
    {
        StageScope scope(kStageEngineUpdate);
        Update(0.0f);
    }
    const auto t1 = Clock::now();
    {
        StageScope scope(kStageShadowPass);
        RenderShadowStage();
    }
    const auto t2 = Clock::now();
    {
        StageScope scope(kStageSprites2D);
        RenderBehindStage();
    }
    const auto t3 = Clock::now();
    {
        StageScope scope(kStageObjects3D);
        RenderSceneStage();
    }
    const auto t4 = Clock::now();
    {
        StageScope scope(kStageSprites2D);
        RenderFrontStage();
    }
    const auto t5 = Clock::now();
    {
        StageScope scope(kStageSwap);
        Swap();
    }
    const auto t6 = Clock::now();
    f.stages = TakeFrameStageFigures();
    f.gl = TakeGLProbeFigures();
    f.ms[kUpdate] = Seconds(t0, t1) * 1e3;
    f.ms[kShadow] = Seconds(t1, t2) * 1e3;
    f.ms[kDraw3D] = Seconds(t3, t4) * 1e3;
    f.ms[kDraw2D] = (Seconds(t2, t3) + Seconds(t4, t5)) * 1e3;
    f.ms[kPresent] = Seconds(t5, t6) * 1e3;
    f.ms[kTotal] = Seconds(t0, t6) * 1e3;
    f.ms[kEngineCpu] = (ThreadCpuSeconds() - cpuStart - f.gl.driverCpuSeconds) * 1e3;
    f.allocations = AllocationCount() - allocationsStart;
    return f;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <class Figure>
std::vector<double> EachFrame(const std::vector<FrameFigures>& frames, Figure figure) {
    std::vector<double> values;
    values.reserve(frames.size());
    for (const FrameFigures& f : frames)
        values.push_back(static_cast<double>(figure(f)));
    return values;
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The wall time of each stage and the engine's CPU time; then the engine's CPU time net of the
// probe's clock readings, which the engine does not make in a real run; then where it goes, stage
// by stage, with the GL calls and heap allocations of each, as counters and as a table.
void ReportFigures(benchmark::State& state, const std::vector<FrameFigures>& frames) {
    for (int s = 0; s < kStageCount; ++s) {
        const std::vector<double> values = EachFrame(frames, [s](const FrameFigures& f) { return f.ms[s]; });
        state.counters[std::string(kStageNames[s]) + "_median_ms"] = Percentile(values, 0.5);
        state.counters[std::string(kStageNames[s]) + "_p99_ms"] = Percentile(values, 0.99);
    }
    const double clockRead = ThreadClockReadSeconds();
    const std::vector<double> net = EachFrame(frames, [clockRead](const FrameFigures& f) {
        const double reads = static_cast<double>(f.gl.calls + f.stages.clockReads);
        return f.ms[kEngineCpu] - reads * clockRead * 1e3;
    });
    state.counters["engine_cpu_net_median_ms"] = Percentile(net, 0.5);
    state.counters["engine_cpu_net_p99_ms"] = Percentile(net, 0.99);
    state.counters["clock_read_us"] = clockRead * 1e6;
    const std::vector<double> allocations =
        EachFrame(frames, [](const FrameFigures& f) { return f.allocations; });
    state.counters["allocations_per_frame_median"] = Percentile(allocations, 0.5);
    state.counters["allocations_per_frame_max"] = Percentile(allocations, 1.0);
    state.counters["gl_calls_per_frame"] =
        Mean(EachFrame(frames, [](const FrameFigures& f) { return f.gl.calls; }));
    state.counters["draw_calls_per_frame"] =
        Mean(EachFrame(frames, [](const FrameFigures& f) { return f.gl.draws; }));
    state.counters["texture_binds_per_frame"] =
        Mean(EachFrame(frames, [](const FrameFigures& f) { return f.gl.textureBinds; }));
    state.counters["program_binds_per_frame"] =
        Mean(EachFrame(frames, [](const FrameFigures& f) { return f.gl.programBinds; }));

    std::printf("\n%-18s %11s %11s %9s %13s %11s\n", "engine CPU stage", "median ms", "mean ms", "GL calls",
                "allocs median", "allocs mean");
    for (int s = 0; s < kFrameStageCount; ++s) {
        const std::vector<double> ms = EachFrame(frames, [s, clockRead](const FrameFigures& f) {
            const StageFigures& stage = f.stages.stages[s];
            return (stage.engineSeconds - static_cast<double>(stage.glCalls) * clockRead) * 1e3;
        });
        const double gl =
            Mean(EachFrame(frames, [s](const FrameFigures& f) { return f.stages.stages[s].glCalls; }));
        const std::vector<double> allocs =
            EachFrame(frames, [s](const FrameFigures& f) { return f.stages.stages[s].allocations; });
        const std::string name = kFrameStageNames[s];
        state.counters["stage_" + name + "_median_ms"] = Percentile(ms, 0.5);
        state.counters["stage_" + name + "_mean_ms"] = Mean(ms);
        std::printf("%-18s %11.3f %11.3f %9.1f %13.0f %11.2f\n", name.c_str(), Percentile(ms, 0.5), Mean(ms),
                    gl, Percentile(allocs, 0.5), Mean(allocs));
    }
    std::printf("%-18s %11.3f %11s %9.1f %13.0f %11.2f\n", "engine (net)", Percentile(net, 0.5), "",
                state.counters["gl_calls_per_frame"].value, Percentile(allocations, 0.5), Mean(allocations));
    std::printf("\nGL calls per frame by entry point:\n");
    const double n = static_cast<double>(frames.size());
    for (const GLEntryCount& entry : GLCallsByEntry())
        std::printf("  %-28s %8.1f\n", entry.name, static_cast<double>(entry.calls) / n);
}

// With `firesAlways` the autopilot holds fire the whole run (combat: shots, trails, sparks,
// kills and explosions); otherwise it fires only at hazards straight ahead.
void AutopilotRun(benchmark::State& state, bool firesAlways, float renderScale = 1.0f) {
    static bool ran = false;
    if (ran) {
        state.SkipWithError("one run per process: choose it with --benchmark_filter");
        return;
    }
    ran = true;
    if (!OpenApplication({})) {
        state.SkipWithError("no display");
        return;
    }
    zindral::Game game;
    game.session.autopilot = true;
    game.session.autopilotFiresAlways = firesAlways;
    zindral::Begin(game);
    SetSyncRate(0, 0);
    SetRenderScale(renderScale);
    InstallGLProbe(*CurrentRenderer());
    if (const char* reads = std::getenv("ORBIX_BENCH_PROBE_READS")) SetGLProbeExtraReads(std::atoi(reads));
    std::vector<FrameFigures> frames;
    const int frameCount = FrameCount();
    frames.reserve(static_cast<size_t>(frameCount));
    size_t mostProjectiles = 0;
    int mostEmitters = 0;
    for (auto _ : state) {
        for (int i = 0; i < frameCount; ++i) {
            frames.push_back(TimedFrame(game));
            const size_t projectiles = game.weapons.playerShots.size() + game.weapons.enemyBullets.size();
            mostProjectiles = std::max(mostProjectiles, projectiles);
            mostEmitters = std::max(mostEmitters, Emitters3D().Count());
        }
    }
    // Every stage a wrapper times must have been seen, or a wrapped function was renamed.
    const uint32_t wrapped = 1u << kStageTunnelAndCollision | 1u << kStageParticles | 1u << kStageObjects3D;
    if ((StagesEverEntered() & wrapped) != wrapped) state.SkipWithError("a stage wrapper was never entered");
    ReportFigures(state, frames);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    state.counters["segments"] = game.tunnel.segmentCount;
    state.counters["health"] = game.ship.health;
    state.counters["projectiles_max"] = static_cast<double>(mostProjectiles);
    state.counters["emitters_max"] = mostEmitters;
    CloseApplication();
}

void BM_AutopilotRun(benchmark::State& state) {
    AutopilotRun(state, false);
}
void BM_AutopilotCombat(benchmark::State& state) {
    AutopilotRun(state, true);
}
void BM_AutopilotRenderScale(benchmark::State& state) {
    AutopilotRun(state, false, static_cast<float>(state.range(0)) / 100.0f);
}

BENCHMARK(BM_AutopilotRun)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutopilotCombat)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutopilotRenderScale)->Arg(75)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

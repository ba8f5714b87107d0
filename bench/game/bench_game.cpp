// The real game flown by its autopilot for 3,000 frames at 1920x1080, unthrottled, firing only
// at hazards ahead (BM_AutopilotRun; BM_AutopilotRenderScale the same with the 3D scene drawn
// at the argument's percent of the canvas's pixels) or holding fire throughout
// (BM_AutopilotCombat), with every stage of the frame timed: the game's update (its logic,
// tweens and the engine's Update), the shadow pass, the 3D draw, the 2D draw (behind, front and
// debug text) and the present. GL calls are counted and timed at the driver's entry, so the
// engine's own CPU time is the frame's thread CPU time less the time inside GL. Run under
// xvfb-run at 1920x1080, one benchmark per process (--benchmark_filter): the game's sounds are
// loaded once per process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Game.h"
#include "GameLoop.h"
#include "StartUp.h"
#include "common/GLProbe.h"
#include "core/CpuTime.h"
#include "frame/FrameCycle.h"
#include "renderer/Renderer.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include <orbix/Orbix.h>

namespace {

using namespace orbix;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3000;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

enum Stage { kUpdate, kShadow, kDraw3D, kDraw2D, kPresent, kTotal, kEngineCpu, kStageCount };
constexpr const char* kStageNames[kStageCount] = {"update",  "shadow", "draw3d",    "draw2d",
                                                  "present", "frame",  "engine_cpu"};

struct FrameFigures {
    double ms[kStageCount] = {};
    GLProbeFigures gl;
};

// One frame as Loop runs it, with the engine's Sync split into its stages.
FrameFigures TimedFrame(zindral::Game& game) {
    FrameFigures f;
    const double cpuStart = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    PumpMessages();
    zindral::GameFrame(game);
    Update(0.0f);
    const auto t1 = Clock::now();
    RenderShadowStage();
    const auto t2 = Clock::now();
    RenderBehindStage();
    const auto t3 = Clock::now();
    RenderSceneStage();
    const auto t4 = Clock::now();
    RenderFrontStage();
    const auto t5 = Clock::now();
    Swap();
    const auto t6 = Clock::now();
    f.gl = TakeGLProbeFigures();
    f.ms[kUpdate] = Seconds(t0, t1) * 1e3;
    f.ms[kShadow] = Seconds(t1, t2) * 1e3;
    f.ms[kDraw3D] = Seconds(t3, t4) * 1e3;
    f.ms[kDraw2D] = (Seconds(t2, t3) + Seconds(t4, t5)) * 1e3;
    f.ms[kPresent] = Seconds(t5, t6) * 1e3;
    f.ms[kTotal] = Seconds(t0, t6) * 1e3;
    f.ms[kEngineCpu] = (ThreadCpuSeconds() - cpuStart - f.gl.driverCpuSeconds) * 1e3;
    return f;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[index];
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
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
    std::vector<FrameFigures> frames;
    frames.reserve(kFrames);
    size_t mostProjectiles = 0;
    int mostEmitters = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            frames.push_back(TimedFrame(game));
            const size_t projectiles = game.weapons.playerShots.size() + game.weapons.enemyBullets.size();
            mostProjectiles = std::max(mostProjectiles, projectiles);
            mostEmitters = std::max(mostEmitters, Emitters3D().Count());
        }
    }
    for (int s = 0; s < kStageCount; ++s) {
        std::vector<double> values;
        for (const FrameFigures& f : frames)
            values.push_back(f.ms[s]);
        state.counters[std::string(kStageNames[s]) + "_median_ms"] = Percentile(values, 0.5);
        state.counters[std::string(kStageNames[s]) + "_p99_ms"] = Percentile(values, 0.99);
    }
    double calls = 0, draws = 0, textures = 0, programs = 0;
    for (const FrameFigures& f : frames) {
        calls += static_cast<double>(f.gl.calls);
        draws += static_cast<double>(f.gl.draws);
        textures += static_cast<double>(f.gl.textureBinds);
        programs += static_cast<double>(f.gl.programBinds);
    }
    const double n = static_cast<double>(frames.size());
    state.counters["gl_calls_per_frame"] = calls / n;
    state.counters["draw_calls_per_frame"] = draws / n;
    state.counters["texture_binds_per_frame"] = textures / n;
    state.counters["program_binds_per_frame"] = programs / n;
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

// The sprite storm: N moving 32×32 alpha-blended sprites of one PNG, bouncing inside a
// 1920×1080 canvas, unthrottled, drawn through the engine's commands (CreateSprite,
// SetSpritePosition for every sprite every frame, Sync) and by a raw OpenGL 2.1 loop on the
// same window. The two take turns frame by frame on the same storm, so a load spike from
// elsewhere on the shared machine hits both alike, and every figure is a median per frame:
// wall time; the main thread's CPU time; the CPU time of every thread of the process (the
// rasteriser's included), which a busy machine stretches far less than the wall time; and the
// engine's own CPU time per sprite, the main thread's time outside the renderer's calls (the
// driver's), the position commands included and also shown apart. The 1-minute load average
// is reported before and after each case.
// ORBIX_STORM_FRAMES shortens a run while trying things out.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RawQuadStorm.h"
#include "StormScene.h"
#include "common/TimedRenderer.h"
#include "core/ErrorReport.h"
#include "frame/DisplayMapping.h"
#include "frame/FrameCycle.h"
#include "frame/FrameTiming.h"
#include "platform/linux/window/Window.h"
#include <orbix/Images.h>
#include <orbix/Sprites.h>

namespace orbix::bench {
namespace {

constexpr int kWarmUpFrames = 30;

int EnvOr(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

double LoadAverage() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

struct Engine {
    bool ready = false;
    bool started = false;
    uint32_t image = 0;
    Renderer* gl = nullptr;
    std::unique_ptr<TimedRenderer> timed;

    Engine() {
        SetErrorMode(kErrorRecordOnly);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || !CreateGameWindow(kStormWidth, kStormHeight, 0, 0, true)) return;
        InitEngine(GameWindowHandle(), 2, 0);
        started = true;
        if (!HasRenderer()) return;
        // Every call the frame cycle makes reaches the driver through the timing wrapper.
        gl = CurrentRenderer();
        timed = std::make_unique<TimedRenderer>(*gl);
        SetCurrentRenderer(timed.get());
        SetErrorMode(kErrorRecordOnly);
        SetVirtualResolution(kStormWidth, kStormHeight);
        SetSyncRate(0, 0);
        image = LoadImage("raw:" + WriteStormSpritePng());
        ready = image != 0;
    }
    ~Engine() {
        if (!started) return;
        ResetEngine();
        if (gl) SetCurrentRenderer(gl);
    }
};

// Torn down explicitly at the end of main, while the engine's registries still exist.
std::unique_ptr<Engine>& EngineSlot() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

Engine& TheEngine() {
    if (!EngineSlot()) EngineSlot() = std::make_unique<Engine>();
    return *EngineSlot();
}

// One frame's figures, in milliseconds.
struct FrameSample {
    double wall = 0, thread = 0, process = 0;
};

template <typename Frame> FrameSample MeasureFrame(Frame frame) {
    const auto wall = std::chrono::steady_clock::now();
    const double thread = ThreadCpuSeconds(), process = ProcessCpuSeconds();
    frame();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
            (ThreadCpuSeconds() - thread) * 1e3, (ProcessCpuSeconds() - process) * 1e3};
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Series {
    std::vector<double> wall, thread, process;
    void Add(const FrameSample& s) {
        wall.push_back(s.wall), thread.push_back(s.thread), process.push_back(s.process);
    }
};

void BM_SpriteStorm(benchmark::State& state) {
    Engine& e = TheEngine();
    if (!e.ready) {
        state.SkipWithError("no OpenGL window or sprite image");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const int frames = EnvOr("ORBIX_STORM_FRAMES", 300);
    const double loadBefore = LoadAverage();
    StormScene scene(n);
    std::vector<uint32_t> sprites(n);
    for (int i = 0; i < n; ++i)
        sprites[i] = CreateSprite(e.image);
    auto raw = std::make_unique<RawQuadStorm>();
    if (!raw->Ready()) {
        state.SkipWithError("raw shader failed");
        DeleteAllSprites();
        return;
    }
    Series engine, rawLoop;
    std::vector<double> ownNs, commandNs;
    uint64_t draws = 0;
    for (auto _ : state) {
        for (int f = -kWarmUpFrames; f < frames; ++f) {
            scene.Step();
            e.timed->ResetCounts();
            double commandsCpu = 0;
            const FrameSample engineFrame = MeasureFrame([&] {
                const double started = ThreadCpuSeconds();
                for (int i = 0; i < n; ++i)
                    SetSpritePosition(sprites[i], scene.x[i], scene.y[i]);
                commandsCpu = ThreadCpuSeconds() - started;
                Sync();
            });
            const double rendererMs = e.timed->rendererSeconds * 1e3;
            const uint64_t engineDraws = e.timed->drawCalls;
            const FrameSample rawFrame = MeasureFrame([&] { raw->DrawFrame(scene, GameWindowHandle()); });
            // The raw loop changed device state behind the renderer's back.
            e.gl->ResetStateCache();
            if (f < 0) continue;
            engine.Add(engineFrame);
            rawLoop.Add(rawFrame);
            ownNs.push_back((engineFrame.thread - rendererMs) * 1e6 / n);
            commandNs.push_back(commandsCpu * 1e9 / n);
            draws += engineDraws;
        }
    }
    raw.reset();
    e.gl->ResetStateCache();
    DeleteAllSprites();

    const double rawMs = Median(rawLoop.wall), engineMs = Median(engine.wall);
    state.counters["raw_ms"] = rawMs;
    state.counters["engine_ms"] = engineMs;
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
    state.counters["raw_thread_ms"] = Median(rawLoop.thread);
    state.counters["engine_thread_ms"] = Median(engine.thread);
    const double rawWork = Median(rawLoop.process), engineWork = Median(engine.process);
    state.counters["raw_work_ms"] = rawWork;
    state.counters["engine_work_ms"] = engineWork;
    state.counters["work_ratio"] = rawWork > 0 ? engineWork / rawWork : 0;
    state.counters["engine_own_ns_per_sprite"] = Median(ownNs);
    state.counters["commands_ns_per_sprite"] = Median(commandNs);
    state.counters["draws_per_frame"] = static_cast<double>(draws) / frames;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = LoadAverage();
}

BENCHMARK(BM_SpriteStorm)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orbix::bench

int main(int argc, char** argv) {
    // llvmpipe allocates and frees large buffers every frame; keep glibc from trimming them.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orbix::bench::EngineSlot().reset();
    return 0;
}

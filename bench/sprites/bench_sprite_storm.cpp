// The sprite storm: N moving 32×32 alpha-blended sprites of one PNG, bouncing inside a
// 1920×1080 canvas, unthrottled, drawn through the engine's commands (CreateSprite,
// SetSpritePosition for every sprite every frame, Sync), against the same storm drawn by a
// plain OpenGL 2.1 program in a plain window of its own (raw_sprite_storm, started as a
// separate process, as users compare engines). The two take turns run by run, so a load
// spike from elsewhere on the shared machine is less likely to hit only one; every figure is
// a median per frame: wall time; the CPU time of every thread of the process (the
// rasteriser's included), which a busy machine stretches far less than the wall time; the
// main thread's CPU time; and the engine's own CPU time per sprite, the main thread's time
// outside the renderer's calls (the driver's), the position commands also shown apart. The
// last frames of both are compared pixel by pixel, and the 1-minute load average is reported
// before and after each case.
// ORBIX_STORM_FRAMES shortens a run while trying things out.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "StormScene.h"
#include "common/BenchFigures.h"
#include "common/RawProgram.h"
#include "common/TimedRenderer.h"
#include "core/ErrorReport.h"
#include "frame/DisplayMapping.h"
#include "frame/FrameCycle.h"
#include "frame/FrameTiming.h"
#include "frame/RendererFactory.h"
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

struct Engine {
    bool ready = false;
    bool started = false;
    uint32_t image = 0;
    Renderer* gl = nullptr;
    std::unique_ptr<TimedRenderer> timed;

    Engine() {
        SetErrorMode(kErrorRecordOnly);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // The window a 2D program opens: no depth buffer.
        SetWindowHintsForRenderer(kRenderModeAuto, false);
        if (!CreateGameWindow(kStormWidth, kStormHeight, 0, 0, true)) return;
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

struct Series {
    std::vector<double> wall, thread, process;
    void Add(const FrameSample& s) {
        wall.push_back(s.wall), thread.push_back(s.thread), process.push_back(s.process);
    }
};

constexpr int kRounds = 2;

// One run of the storm through the engine; the last frame's picture is kept in `pixels`.
void EngineRun(Engine& e, int n, int frames, const std::vector<uint32_t>& sprites, Series& engine,
               std::vector<double>& ownNs, std::vector<double>& commandNs, uint64_t& draws,
               std::vector<uint8_t>& pixels) {
    StormScene scene(n);
    for (int f = -kWarmUpFrames; f < frames; ++f) {
        scene.Step();
        e.timed->ResetCounts();
        double commandsCpu = 0;
        const FrameSample frame = MeasureFrame([&] {
            const double started = ThreadCpuSeconds();
            for (int i = 0; i < n; ++i)
                SetSpritePosition(sprites[i], scene.x[i], scene.y[i]);
            commandsCpu = ThreadCpuSeconds() - started;
            Update(0.0f);
            Render();
            if (f == frames - 1) pixels = ReadWindowPixels(kStormWidth, kStormHeight);
            Swap();
        });
        if (f < 0) continue;
        engine.Add(frame);
        // The last frame's read-back is no part of the engine's own work.
        if (f == frames - 1) continue;
        ownNs.push_back((frame.thread - e.timed->rendererSeconds * 1e3) * 1e6 / n);
        commandNs.push_back(commandsCpu * 1e9 / n);
        draws += e.timed->drawCalls;
    }
}

void BM_SpriteStorm(benchmark::State& state) {
    Engine& e = TheEngine();
    if (!e.ready) {
        state.SkipWithError("no OpenGL window or sprite image");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const int frames = EnvOr("ORBIX_STORM_FRAMES", 150);
    const double loadBefore = LoadAverage();
    std::vector<uint32_t> sprites(n);
    for (int i = 0; i < n; ++i)
        sprites[i] = CreateSprite(e.image);
    const std::string rawPixelsPath = "/tmp/orbix_raw_storm_" + std::to_string(getpid()) + ".rgba";
    Series engine;
    std::vector<double> ownNs, commandNs;
    std::vector<uint8_t> enginePixels;
    uint64_t draws = 0;
    RawRuns raw;
    for (auto _ : state)
        raw = TakeTurns("raw_sprite_storm", n, kWarmUpFrames, frames, kRounds, rawPixelsPath, [&] {
            EngineRun(e, n, frames, sprites, engine, ownNs, commandNs, draws, enginePixels);
        });
    DeleteAllSprites();
    if (!raw.ran) {
        state.SkipWithError("raw_sprite_storm did not run");
        return;
    }
    const long differing = DifferingPixels(enginePixels, ReadPixelsFile(rawPixelsPath), 2);
    std::remove(rawPixelsPath.c_str());

    const double rawMs = Median(raw.wallMs), engineMs = Median(engine.wall);
    state.counters["raw_ms"] = rawMs;
    state.counters["engine_ms"] = engineMs;
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
    state.counters["engine_thread_ms"] = Median(engine.thread);
    const double rawCpu = Median(raw.workMs), engineWork = Median(engine.process);
    state.counters["raw_work_ms"] = rawCpu;
    state.counters["engine_work_ms"] = engineWork;
    state.counters["work_ratio"] = rawCpu > 0 ? engineWork / rawCpu : 0;
    state.counters["engine_own_ns_per_sprite"] = Median(ownNs);
    state.counters["commands_ns_per_sprite"] = Median(commandNs);
    state.counters["draws_per_frame"] = static_cast<double>(draws) / (kRounds * (frames - 1));
    state.counters["pixels_differing"] = static_cast<double>(differing);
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

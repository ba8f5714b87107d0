// The sprite storm: N moving 32×32 alpha-blended sprites of one PNG, bouncing inside a
// 1920×1080 canvas, unthrottled, drawn through the engine's commands (CreateSprite,
// SetSpritePosition for every sprite every frame, Sync) and by a raw OpenGL 2.1 loop on the
// same window, in the same run, rounds interleaved. Reports milliseconds per frame of both
// (median of the rounds), their ratio, and the engine's own CPU time per sprite: the main
// thread's CPU time outside renderer calls and the present, which is the driver's.
// ORBIX_STORM_FRAMES and ORBIX_STORM_ROUNDS shorten a run while trying things out.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RawQuadStorm.h"
#include "StormScene.h"
#include "core/ErrorReport.h"
#include "frame/DisplayMapping.h"
#include "frame/FrameCycle.h"
#include "frame/FrameTiming.h"
#include "graphics2d/ImageCommands.h"
#include "graphics2d/SpriteCommands.h"
#include "graphics2d/SpriteDrawing.h"
#include "renderer/Renderer.h"
#include "window/Window.h"

namespace orbix::bench {
namespace {

constexpr int kWarmUpFrames = 30;

int EnvOr(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// The engine's present, with the CPU time it takes kept apart from the engine's own.
double& PresentCpuSeconds() {
    static double seconds = 0;
    return seconds;
}

struct Engine {
    bool ready = false;
    bool started = false;
    uint32_t image = 0;

    Engine() {
        SetErrorMode(kErrorRecordOnly);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || !CreateGameWindow(kStormWidth, kStormHeight, 0, 0, true)) return;
        InitEngine(GameWindowHandle(), 2, 0);
        started = true;
        if (!HasRenderer()) return;
        SetErrorMode(kErrorRecordOnly);
        SetVirtualResolution(kStormWidth, kStormHeight);
        SetSyncRate(0, 0);
        SetPresentCallback([] {
            const double started = ThreadCpuSeconds();
            CurrentRenderer()->Present();
            PresentCpuSeconds() += ThreadCpuSeconds() - started;
        });
        image = LoadImage("raw:" + WriteStormSpritePng());
        ready = image != 0;
    }
    ~Engine() {
        if (started) ResetEngine();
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

struct RoundResult {
    double msPerFrame = 0;
    double engineNsPerSprite = 0;
};

RoundResult EngineRound(int n, int frames) {
    Engine& e = TheEngine();
    StormScene scene(n);
    std::vector<uint32_t> sprites(n);
    for (int i = 0; i < n; ++i) sprites[i] = CreateSprite(e.image);
    double seconds = 0, engineCpu = 0;
    for (int f = -kWarmUpFrames; f < frames; ++f) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        const double rendererBefore = QuadStats().rendererSeconds, presentBefore = PresentCpuSeconds();
        scene.Step();
        for (int i = 0; i < n; ++i) SetSpritePosition(sprites[i], scene.x[i], scene.y[i]);
        Sync();
        if (f < 0) continue;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engineCpu += ThreadCpuSeconds() - cpuStart - (QuadStats().rendererSeconds - rendererBefore) -
                     (PresentCpuSeconds() - presentBefore);
    }
    DeleteAllSprites();
    return {seconds / frames * 1e3, engineCpu / frames / n * 1e9};
}

double RawRound(int n, int frames) {
    StormScene scene(n);
    double seconds = 0;
    {
        RawQuadStorm raw;
        if (!raw.Ready()) return 0;
        for (int f = -kWarmUpFrames; f < frames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            scene.Step();
            raw.DrawFrame(scene, GameWindowHandle());
            if (f >= 0) seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    // The raw loop changed device state behind the renderer's back.
    CurrentRenderer()->ResetStateCache();
    return seconds / frames * 1e3;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_SpriteStorm(benchmark::State& state) {
    if (!TheEngine().ready) {
        state.SkipWithError("no OpenGL window or sprite image");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const int frames = EnvOr("ORBIX_STORM_FRAMES", 300), rounds = EnvOr("ORBIX_STORM_ROUNDS", 3);
    std::vector<double> engineMs, rawMs, engineNs;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) {
            const RoundResult engine = EngineRound(n, frames);
            engineMs.push_back(engine.msPerFrame);
            engineNs.push_back(engine.engineNsPerSprite);
            rawMs.push_back(RawRound(n, frames));
        }
    }
    state.counters["engine_ms"] = Median(engineMs);
    state.counters["raw_ms"] = Median(rawMs);
    state.counters["ratio"] = Median(engineMs) / Median(rawMs);
    state.counters["engine_cpu_ns_per_sprite"] = Median(engineNs);
}

BENCHMARK(BM_SpriteStorm)->Arg(1)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbix::bench

int main(int argc, char** argv) {
    // llvmpipe allocates and frees large buffers every frame; keep glibc from trimming them.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orbix::bench::EngineSlot().reset();
    return 0;
}

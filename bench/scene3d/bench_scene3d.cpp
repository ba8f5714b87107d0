// K textured tube segments (2,048 triangles each, 512×512 textures, the sun, four point
// lights, fog, culling) flown through at 1920×1080: the engine's whole frame (Update, Render,
// Swap) against the same flight drawn by a plain OpenGL 2.1 program in a window of its own
// (raw_tube_flight, started as a separate process), taking turns run by run; and the engine
// again with cascaded shadows. Reports, as medians per frame: wall milliseconds and the work
// (CPU time of every thread, the rasteriser's included) of both and their ratios, the
// engine's own CPU time apart from the renderer calls and the time in them; draws and shader
// changes per frame; the pixels of the last frames that differ; and the load average.
// ORBIX_KEEP_PICTURES=1 keeps both last frames in /tmp (raw RGBA, bottom row first).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TubeScene.h"
#include "common/BenchFigures.h"
#include "common/RawProgram.h"
#include "common/TimedRenderer.h"
#include "core/ErrorReport.h"
#include "frame/FrameCycle.h"
#include "frame/RendererFactory.h"
#include "platform/linux/window/Window.h"
#include <orbix/Camera.h>
#include <orbix/Frame.h>
#include <orbix/Images.h>
#include <orbix/Lights.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>
#include <orbix/Window.h>

namespace orbix::bench {
namespace {

// The engine started as an application starts it, on a window of its own.
struct Window {
    bool ready = false;
    bool started = false;
    Renderer* gl = nullptr;
    std::unique_ptr<TimedRenderer> timed;
    std::string folder = (std::filesystem::temp_directory_path() / "orbix_bench_scene3d").string();
    TubeMesh tube = MakeTube();

    Window() {
        SetErrorMode(kErrorReport);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SetWindowHintsForRenderer();
        if (!CreateGameWindow(kWidth, kHeight, 0, 0, true)) return;
        InitEngine(GameWindowHandle(), 2, 0);
        started = true;
        if (!HasRenderer()) return;
        // Every call the frame cycle makes reaches the driver through the timing wrapper.
        gl = CurrentRenderer();
        timed = std::make_unique<TimedRenderer>(*gl);
        SetCurrentRenderer(timed.get());
        SetErrorMode(kErrorReport);
        SetVirtualResolution(kWidth, kHeight);
        SetSyncRate(0, 0);
        std::filesystem::create_directories(folder);
        WriteTubeObj(tube, folder + "/tube.obj");
        for (int k = 0; k < 4; ++k)
            WritePng(folder + "/tube" + std::to_string(k) + ".png", TexturePixels(k), 512, 512);
        ready = true;
    }
    ~Window() {
        if (started) ResetEngine();
        if (gl) SetCurrentRenderer(gl);
        std::filesystem::remove_all(folder);
    }
};

// Per-frame figures of the engine's runs.
struct Figures {
    std::vector<double> wall, work, ownCpu, callCpu;
    uint64_t draws = 0, shaderChanges = 0;
    int counted = 0;
};

std::unique_ptr<Window>& WindowSlot() {
    static std::unique_ptr<Window> window;
    return window;
}

Window& TheWindow() {
    if (!WindowSlot()) WindowSlot() = std::make_unique<Window>();
    return *WindowSlot();
}

// The tubes as engine objects: one loaded, the rest cloned from it.
struct EngineTubes {
    std::vector<uint32_t> objects;
    uint32_t images[4] = {};

    EngineTubes(const Window& w, int k) {
        for (int i = 0; i < 4; ++i) {
            images[i] = LoadImage("raw:" + w.folder + "/tube" + std::to_string(i) + ".png");
            SetImageWrapU(images[i], 1);
            SetImageWrapV(images[i], 1);
        }
        const uint32_t first = LoadObject("raw:" + w.folder + "/tube.obj");
        for (int i = 0; i < k; ++i) {
            const uint32_t id = i == 0 ? first : CloneObject(first);
            SetObjectPosition(id, 0, 0, kTubeLength * static_cast<float>(i));
            SetObjectImage(id, images[i % 4], 0);
            objects.push_back(id);
        }
        for (uint32_t i = 0; i < 4; ++i) {
            const PointLightSpec& l = SceneLights()[i];
            CreatePointLight(i + 1, l.x, l.y, l.z, l.radius, static_cast<int>(l.r * 255),
                             static_cast<int>(l.g * 255), static_cast<int>(l.b * 255));
        }
        SetFogMode(1);
        SetFogRange(kFogNear, kFogFar);
        SetCameraRange(1, 1, kFar);
        SetCameraRotation(1, 0, 0, 0);
    }
    ~EngineTubes() {
        DeleteAllObjects();
        ClearPointLights();
        for (uint32_t image : images)
            DeleteImage(image);
        SetShadowMappingMode(0);
        SetFogMode(0);
    }
};

constexpr int kWarmUpFrames = 10;
constexpr int kRounds = 2;

// One run of the flight through the engine's whole frame (Update, Render, Swap); the last
// frame's picture is kept in `pixels`.
void EngineRun(Window& w, int frames, Figures& engine, std::vector<uint8_t>& pixels) {
    TimedRenderer& r = *w.timed;
    for (int f = 0; f < kWarmUpFrames + frames; ++f) {
        const auto started = std::chrono::steady_clock::now();
        const double work = ProcessCpuSeconds();
        SetCameraPosition(1, 0, 0, CameraZ(f));
        r.ResetCounts();
        const double cpu = ThreadCpuSeconds();
        Update(0.0f);
        Render();
        const double spent = ThreadCpuSeconds() - cpu, inRenderer = r.rendererSeconds;
        const bool last = f == kWarmUpFrames + frames - 1;
        if (last) pixels = ReadWindowPixels(kWidth, kHeight);
        Swap();
        if (f < kWarmUpFrames) continue;
        engine.wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        engine.work.push_back((ProcessCpuSeconds() - work) * 1e3);
        if (last) continue;
        engine.ownCpu.push_back((spent - inRenderer) * 1e3);
        engine.callCpu.push_back(inRenderer * 1e3);
        engine.draws += r.drawCalls;
        engine.shaderChanges += r.shaderChanges;
        ++engine.counted;
    }
}

// The engine and the raw program take turns run by run on the same camera path; medians
// drop the load spikes that remain.
void Flight(benchmark::State& state, int shadowMode) {
    Window& w = TheWindow();
    if (!w.ready) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int k = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    const double loadBefore = LoadAverage();
    EngineTubes scene(w, k);
    SetShadowMappingMode(shadowMode);
    const std::string rawPixelsPath = "/tmp/orbix_raw_tubes_" + std::to_string(getpid()) + ".rgba";
    Figures engine;
    std::vector<uint8_t> enginePixels;
    RawRuns raw;
    for (auto _ : state)
        raw = TakeTurns("raw_tube_flight", k, kWarmUpFrames, frames, kRounds, rawPixelsPath,
                        [&] { EngineRun(w, frames, engine, enginePixels); });
    if (!raw.ran) {
        state.SkipWithError("raw_tube_flight did not run");
        return;
    }
    // Lighting and fog are the same sums in another order: a few levels either way.
    const long differing = DifferingPixels(enginePixels, ReadPixelsFile(rawPixelsPath), 3);
    if (std::getenv("ORBIX_KEEP_PICTURES"))
        WritePixels(rawPixelsPath + ".engine", enginePixels);
    else
        std::remove(rawPixelsPath.c_str());

    const double rawMedian = Median(raw.wallMs), engineMedian = Median(engine.wall);
    state.counters["raw_ms"] = rawMedian;
    state.counters["engine_ms"] = engineMedian;
    state.counters["engine_over_raw"] = rawMedian > 0 ? engineMedian / rawMedian : 0;
    // CPU time of every thread of the process (ours and the rasteriser's): the work a frame
    // takes, which a busy machine stretches less than the wall time.
    const double rawWorkMedian = Median(raw.workMs), engineWork = Median(engine.work);
    state.counters["raw_work_ms"] = rawWorkMedian;
    state.counters["engine_work_ms"] = engineWork;
    state.counters["engine_over_raw_work"] = rawWorkMedian > 0 ? engineWork / rawWorkMedian : 0;
    state.counters["engine_cpu_ms"] = Median(engine.ownCpu);
    state.counters["renderer_calls_cpu_ms"] = Median(engine.callCpu);
    const double counted = std::max(1, engine.counted);
    state.counters["draws_per_frame"] = static_cast<double>(engine.draws) / counted;
    state.counters["shader_changes_per_frame"] = static_cast<double>(engine.shaderChanges) / counted;
    state.counters["pixels_differing"] = static_cast<double>(differing);
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = LoadAverage();
}

void BM_Tubes(benchmark::State& state) {
    Flight(state, 0);
}
// The raw loop draws no shadows: its figure is the plain scene's, for scale.
void BM_TubesCascadedShadows(benchmark::State& state) {
    Flight(state, 3);
}

// Arguments: tubes, frames per run.
BENCHMARK(BM_Tubes)->Args({20, 60})->Args({100, 60})->Args({400, 60})->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_TubesCascadedShadows)
    ->Args({100, 40})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orbix::bench

int main(int argc, char** argv) {
    // llvmpipe allocates and frees large buffers every frame; keep glibc from trimming them.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orbix::bench::WindowSlot().reset();
    return 0;
}

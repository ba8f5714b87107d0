// K textured tube segments (2,048 triangles each, 512×512 textures, the sun, four point
// lights, fog, culling) flown through at 1920×1080: the engine's draw manager and a raw
// OpenGL 2.1 loop drawing the same frames, alternating frame by frame, and the engine again
// with cascaded shadows. Reports, as medians per frame: wall milliseconds and the work (CPU
// time of every thread, the rasteriser's included) of both and their ratios, the engine's own
// CPU time apart from the renderer calls, the main thread's time in GL calls of both; and
// draws and shader changes per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RawTubeLoop.h"
#include "TubeScene.h"
#include "common/TimedRenderer.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "frame/RendererFactory.h"
#include "graphics2d/Graphics2DFrame.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "scene3d/Scene3DFrame.h"
#include <orbix/Camera.h>
#include <orbix/Images.h>
#include <orbix/Lights.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix::bench {
namespace {

struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> gl;
    std::unique_ptr<TimedRenderer> timed;
    std::string folder = (std::filesystem::temp_directory_path() / "orbix_bench_scene3d").string();
    TubeMesh tube = MakeTube();

    Window() {
        SetErrorMode(kErrorReport);
        SDL_Init(SDL_INIT_VIDEO);
        SetWindowHintsForRenderer();
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        gl = StartRenderer(kRenderModeOpenGL2, window, kWidth, kHeight);
        if (!gl) return;
        timed = std::make_unique<TimedRenderer>(*gl);
        SetCurrentRenderer(timed.get());
        CreateBuiltInShaders(*timed);
        ResetEngineConstants(gl->invertClipY != 0, kWidth, kHeight);
        DisplayState& d = Display();
        d.deviceWidth = d.surfaceWidth = d.virtualWidth = kWidth;
        d.deviceHeight = d.surfaceHeight = d.virtualHeight = kHeight;
        d.usedWidth = kWidth, d.usedHeight = kHeight;
        gl->SetViewport(0, 0, kWidth, kHeight);
        gl->SetDefaultScissor(0, 0, kWidth, kHeight);
        StartScene3D();
        std::filesystem::create_directories(folder);
        WriteTubeObj(tube, folder + "/tube.obj");
        for (int k = 0; k < 4; ++k)
            WritePng(folder + "/tube" + std::to_string(k) + ".png", TexturePixels(k), 512, 512);
    }
    ~Window() {
        StopScene3D();
        ResetGraphics2D();
        DeleteGeneratedShaders();
        DeleteBuiltInShaders();
        SetCurrentRenderer(nullptr);
        timed.reset();
        if (gl) gl->CleanupWindow();
        gl.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        std::filesystem::remove_all(folder);
    }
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

    EngineTubes(Window& w, int k) {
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

// Waits for the rasteriser by reading one pixel, then presents.
void FinishFrame(Renderer& r) {
    std::vector<uint8_t> pixel;
    r.ReadScreenPixels(pixel, kWidth / 2, kHeight / 2, 1, 1);
    r.Present();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The engine and the raw loop take turns frame by frame on the same camera path, so a load
// spike from elsewhere on the machine hits both alike; medians drop the spikes that remain.
void Flight(benchmark::State& state, int shadowMode) {
    Window& w = TheWindow();
    if (!w.gl) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int k = static_cast<int>(state.range(0));
    RawTubeLoop raw(w.tube, k);
    if (!raw.Ready()) {
        state.SkipWithError("raw shader failed");
        return;
    }
    EngineTubes scene(w, k);
    SetShadowMappingMode(shadowMode);
    TimedRenderer& r = *w.timed;
    std::vector<double> rawThreadMs, rawMs, engineMs, rawWorkMs, engineWorkMs, engineCpuMs, callCpuMs;
    uint64_t draws = 0, rawDraws = 0, shaderChanges = 0;
    int frames = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        double work = ProcessCpuSeconds();
        const double rawThread = ThreadCpuSeconds();
        rawDraws += static_cast<uint64_t>(raw.DrawFrame(frames));
        rawThreadMs.push_back((ThreadCpuSeconds() - rawThread) * 1e3);
        FinishFrame(*w.gl);
        rawMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        rawWorkMs.push_back((ProcessCpuSeconds() - work) * 1e3);
        // The engine's state cache does not know what the raw loop changed.
        w.gl->ResetStateCache();

        started = std::chrono::steady_clock::now();
        work = ProcessCpuSeconds();
        SetCameraPosition(1, 0, 0, CameraZ(frames));
        r.ResetCounts();
        const double cpu = ThreadCpuSeconds();
        RenderScene3DShadows();
        r.ClearRenderTarget(0, 0, 0, 1);
        RenderScene3D();
        const double spent = ThreadCpuSeconds() - cpu;
        engineCpuMs.push_back((spent - r.rendererSeconds) * 1e3);
        callCpuMs.push_back(r.rendererSeconds * 1e3);
        draws += r.drawCalls;
        shaderChanges += r.shaderChanges;
        FinishFrame(r);
        engineMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        engineWorkMs.push_back((ProcessCpuSeconds() - work) * 1e3);
        ++frames;
    }
    const double rawMedian = Median(rawMs), engineMedian = Median(engineMs);
    state.counters["raw_ms"] = rawMedian;
    state.counters["engine_ms"] = engineMedian;
    state.counters["engine_over_raw"] = rawMedian > 0 ? engineMedian / rawMedian : 0;
    // CPU time of every thread of the process (ours and the rasteriser's): the work a frame
    // takes, which a busy machine stretches less than the wall time.
    const double rawWork = Median(rawWorkMs), engineWork = Median(engineWorkMs);
    state.counters["raw_work_ms"] = rawWork;
    state.counters["engine_work_ms"] = engineWork;
    state.counters["engine_over_raw_work"] = rawWork > 0 ? engineWork / rawWork : 0;
    state.counters["engine_cpu_ms"] = Median(engineCpuMs);
    state.counters["raw_calls_cpu_ms"] = Median(rawThreadMs);
    state.counters["renderer_calls_cpu_ms"] = Median(callCpuMs);
    state.counters["draws_per_frame"] = static_cast<double>(draws) / frames;
    state.counters["raw_draws_per_frame"] = static_cast<double>(rawDraws) / frames;
    state.counters["shader_changes_per_frame"] = static_cast<double>(shaderChanges) / frames;
}

void BM_Tubes(benchmark::State& state) {
    Flight(state, 0);
}
// The raw loop draws no shadows: its figure is the plain scene's, for scale.
void BM_TubesCascadedShadows(benchmark::State& state) {
    Flight(state, 3);
}

BENCHMARK(BM_Tubes)->Arg(20)->Arg(100)->Arg(400)->Iterations(60)->UseRealTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_TubesCascadedShadows)->Arg(100)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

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

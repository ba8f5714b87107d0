// K textured tube segments (2,048 triangles each, 512×512 textures, the sun, four point
// lights, fog, culling) flown through at 1920×1080: the engine's draw manager beside a raw
// OpenGL 2.1 loop drawing the same frames in the same run, and the engine again with
// cascaded shadows. Reports milliseconds per frame, draws and shader changes per frame and
// the engine's own CPU time per frame with the renderer calls timed apart.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RawTubeLoop.h"
#include "TimedRenderer.h"
#include "TubeScene.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "frame/RendererFactory.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/ImageCommands.h"
#include "renderer/OrbixShader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "scene3d/CameraCommands.h"
#include "scene3d/LightCommands.h"
#include "scene3d/ObjectCommands.h"
#include "scene3d/Scene3DFrame.h"
#include "scene3d/TransformCommands.h"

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
        for (int k = 0; k < 4; ++k) WritePng(folder + "/tube" + std::to_string(k) + ".png", TexturePixels(k), 512, 512);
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
            CreatePointLight(i + 1, l.x, l.y, l.z, l.radius, static_cast<int>(l.r * 255), static_cast<int>(l.g * 255),
                             static_cast<int>(l.b * 255));
        }
        SetFogMode(1);
        SetFogRange(kFogNear, kFogFar);
        SetCameraRange(1, 1, kFar);
        SetCameraRotation(1, 0, 0, 0);
    }
    ~EngineTubes() {
        DeleteAllObjects();
        ClearPointLights();
        for (uint32_t image : images) DeleteImage(image);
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

void EngineFlight(benchmark::State& state, int shadowMode) {
    Window& w = TheWindow();
    if (!w.gl) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int k = static_cast<int>(state.range(0));
    EngineTubes scene(w, k);
    SetShadowMappingMode(shadowMode);
    w.gl->ResetStateCache();
    TimedRenderer& r = *w.timed;
    double frameSeconds = 0, engineSeconds = 0, callSeconds = 0;
    uint64_t draws = 0, shaderChanges = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        SetCameraPosition(1, 0, 0, CameraZ(frames));
        r.ResetCounts();
        const double cpu = ThreadCpuSeconds();
        RenderScene3DShadows();
        r.ClearRenderTarget(0, 0, 0, 1);
        RenderScene3D();
        const double spent = ThreadCpuSeconds() - cpu;
        engineSeconds += spent - r.rendererSeconds;
        callSeconds += r.rendererSeconds;
        draws += r.drawCalls;
        shaderChanges += r.shaderChanges;
        FinishFrame(r);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++frames;
    }
    state.counters["ms_per_frame"] = frameSeconds / frames * 1e3;
    state.counters["engine_cpu_ms"] = engineSeconds / frames * 1e3;
    state.counters["renderer_calls_cpu_ms"] = callSeconds / frames * 1e3;
    state.counters["draws_per_frame"] = static_cast<double>(draws) / frames;
    state.counters["shader_changes_per_frame"] = static_cast<double>(shaderChanges) / frames;
}

void BM_EngineTubes(benchmark::State& state) { EngineFlight(state, 0); }
void BM_EngineTubesCascadedShadows(benchmark::State& state) { EngineFlight(state, 3); }

void BM_RawGLTubes(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.gl) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    RawTubeLoop raw(w.tube, static_cast<int>(state.range(0)));
    if (!raw.Ready()) {
        state.SkipWithError("raw shader failed");
        return;
    }
    double frameSeconds = 0;
    uint64_t draws = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        draws += static_cast<uint64_t>(raw.DrawFrame(frames));
        FinishFrame(*w.gl);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ++frames;
    }
    // The engine's state cache does not know what the raw loop changed.
    w.gl->ResetStateCache();
    state.counters["ms_per_frame"] = frameSeconds / frames * 1e3;
    state.counters["draws_per_frame"] = static_cast<double>(draws) / frames;
}

// Interleaved per K so both loops see the same machine load.
BENCHMARK(BM_RawGLTubes)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_EngineTubes)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RawGLTubes)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_EngineTubes)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RawGLTubes)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_EngineTubes)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_EngineTubesCascadedShadows)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace orbix::bench

int main(int argc, char** argv) {
    // llvmpipe allocates and frees large buffers every frame; keep glibc from trimming them.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orbix::bench::WindowSlot().reset();
    return 0;
}

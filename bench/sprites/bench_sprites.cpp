// N moving 32×32 sprites over four textures drawn at 1920×1080 on the real renderer.
// Reports milliseconds per frame and the engine's own CPU time per sprite per frame (moving,
// culling, sorting, batching and filling vertices), with the time spent inside renderer
// calls measured apart, plus draw calls per frame. Engine time is the main thread's CPU
// time: llvmpipe rasterises on threads of its own on the same cores, and wall time would
// charge their preemption of our thread to the engine.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "common/TimedRenderer.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "frame/RendererFactory.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/SpriteDrawManager.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include <orbix/Images.h>
#include <orbix/Sprites.h>

namespace orbix {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> gl;
    // The renderer the engine draws through: the real one with its calls timed apart.
    std::unique_ptr<TimedRenderer> renderer;

    Window() {
        SetErrorMode(kErrorRecordOnly);
        SDL_Init(SDL_INIT_VIDEO);
        SetWindowHintsForRenderer();
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        gl = StartRenderer(kRenderModeOpenGL2, window, kWidth, kHeight);
        if (!gl) return;
        renderer = std::make_unique<TimedRenderer>(*gl);
        SetCurrentRenderer(renderer.get());
        CreateBuiltInShaders(*renderer);
        ResetEngineConstants(renderer->invertClipY != 0, kWidth, kHeight);
        DisplayState& d = Display();
        d.deviceWidth = d.surfaceWidth = kWidth;
        d.deviceHeight = d.surfaceHeight = kHeight;
        d.virtualWidth = kWidth, d.virtualHeight = kHeight;
        d.usedWidth = kWidth, d.usedHeight = kHeight;
        d.pixelAspectFactor = 1;
        float m[16] = {};
        m[0] = 2.0f / kWidth, m[5] = -2.0f / kHeight, m[10] = 1, m[12] = -1, m[13] = 1, m[15] = 1;
        if (renderer->invertClipY) m[5] = -m[5], m[13] = -m[13];
        EngineConstants().ortho.SetMatrix4(m);
        renderer->SetViewport(0, 0, kWidth, kHeight);
        renderer->SetDefaultScissor(0, 0, kWidth, kHeight);
    }
    ~Window() {
        ResetGraphics2D();
        DeleteGeneratedShaders();
        DeleteBuiltInShaders();
        SetCurrentRenderer(nullptr);
        renderer.reset();
        if (gl) gl->CleanupWindow();
        gl.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Torn down explicitly at the end of main, while the engine's registries still exist.
std::unique_ptr<Window>& WindowSlot() {
    static std::unique_ptr<Window> window;
    return window;
}

Window& TheWindow() {
    if (!WindowSlot()) WindowSlot() = std::make_unique<Window>();
    return *WindowSlot();
}

// N 32×32 sprites over four textures at random places, moved one unit right a frame through
// the position command, wrapping at the right edge.
struct MovingScene {
    uint32_t images[4] = {CreateImageColor(255, 64, 64, 200), CreateImageColor(64, 255, 64, 200),
                          CreateImageColor(64, 64, 255, 200), CreateImageColor(255, 255, 64, 200)};
    std::vector<uint32_t> sprites;
    std::vector<float> px, py;

    explicit MovingScene(int n) : sprites(n), px(n), py(n) {
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> x(0, kWidth - 32), y(0, kHeight - 32);
        for (int i = 0; i < n; ++i) {
            sprites[i] = CreateSprite(images[i * 4 / n]);
            SetSpriteSize(sprites[i], 32, 32);
            px[i] = x(random), py[i] = y(random);
        }
    }
    ~MovingScene() {
        DeleteAllSprites();
        for (uint32_t image : images)
            DeleteImage(image);
    }
    void Move() {
        for (size_t i = 0; i < sprites.size(); ++i) {
            px[i] += 1.0f;
            if (px[i] > kWidth) px[i] = -32;
            SetSpritePosition(sprites[i], px[i], py[i]);
        }
    }
};

void BM_MovingSprites(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.renderer) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    MovingScene scene(n);
    double engineSeconds = 0, commandSeconds = 0, frameSeconds = 0;
    uint32_t draws = 0;
    int frames = 0;
    for (auto _ : state) {
        auto frameStart = std::chrono::steady_clock::now();
        w.renderer->ClearRenderTarget(0, 0, 0, 1);
        w.renderer->ClearDepthBuffer();
        w.renderer->ResetCounts();
        double start = ThreadCpuSeconds();
        scene.Move();
        double moved = ThreadCpuSeconds();
        UpdateGraphics2D(1.0f / 60.0f, frames / 60.0);
        RenderGraphics2DBehind3D();
        RenderGraphics2DFront();
        double end = ThreadCpuSeconds();
        commandSeconds += moved - start;
        engineSeconds += end - start - w.renderer->rendererSeconds;
        draws += w.renderer->drawCalls;
        // Reading one pixel waits for the rasteriser, so the frame time includes the driver.
        std::vector<uint8_t> pixel;
        w.renderer->ReadScreenPixels(pixel, 0, 0, 1, 1);
        w.renderer->Present();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        ++frames;
    }
    // Engine time includes the position commands (looking each sprite up by ID); their part
    // is shown apart as well.
    state.counters["engine_ns_per_sprite"] = engineSeconds / frames / n * 1e9;
    state.counters["commands_ns_per_sprite"] = commandSeconds / frames / n * 1e9;
    state.counters["ms_per_frame"] = frameSeconds / frames * 1e3;
    state.counters["draws_per_frame"] = static_cast<double>(draws) / frames;
}

BENCHMARK(BM_MovingSprites)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

// The same frames with no renderer current: the draws stop at the renderer's door, so this
// is the engine's work alone, without the rasteriser's threads sharing the cores and caches.
void BM_MovingSpritesEngineOnly(benchmark::State& state) {
    Window& w = TheWindow();
    const int n = static_cast<int>(state.range(0));
    MovingScene scene(n);
    SetCurrentRenderer(nullptr);
    int frames = 0;
    for (auto _ : state) {
        scene.Move();
        UpdateGraphics2D(1.0f / 60.0f, frames / 60.0);
        RenderGraphics2DBehind3D();
        RenderGraphics2DFront();
        ++frames;
    }
    SetCurrentRenderer(w.renderer.get());
    state.counters["ns_per_sprite"] = benchmark::Counter(
        static_cast<double>(n) * frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MovingSpritesEngineOnly)->Arg(1000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The sort and cull of a frame where no depth changed: the manager's draw with every sprite
// at its own fixed depth, nothing moved.
void BM_UnchangedDepthSort(benchmark::State& state) {
    Window& w = TheWindow();
    if (!w.renderer) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    uint32_t image = CreateImageColor(255, 255, 255, 255);
    std::vector<uint32_t> sprites(n);
    for (int i = 0; i < n; ++i) {
        sprites[i] = CreateSprite(image);
        SetSpriteSize(sprites[i], 32, 32);
        SetSpritePosition(sprites[i], static_cast<float>(i % 1800), static_cast<float>((i / 1800) % 1000));
        SetSpriteDepth(sprites[i], 100 - i % 50);
    }
    for (auto _ : state) {
        RenderGraphics2DFront();
    }
    state.counters["sorts_skipped"] = SpriteManager().Stats().sortsSkipped;
    DeleteAllSprites();
    DeleteImage(image);
}

BENCHMARK(BM_UnchangedDepthSort)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orbix

int main(int argc, char** argv) {
    // llvmpipe allocates and frees large buffers every frame; keep glibc from trimming them.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orbix::WindowSlot().reset();
    return 0;
}

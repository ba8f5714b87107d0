#include "FrameCycle.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "CanvasClear.h"
#include "DisplayMapping.h"
#include "FrameTiming.h"
#include "NotificationSweep.h"
#include "SceneTarget.h"
#include "WindowCommands.h"
#include "audio/AudioFrame.h"
#include "core/DebugPrint.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "core/MemoryTrim.h"
#include "core/Random.h"
#include "frame/RendererFactory.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/SpriteDrawing.h"
#include "platform/linux/files/FilePaths.h"
#include "platform/linux/files/OpenFiles.h"
#include "platform/linux/window/Clock.h"
#include "platform/linux/window/InputFrameSource.h"
#include "platform/linux/window/InputState.h"
#include "platform/linux/window/Joysticks.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowEvents.h"
#include "platform/linux/window/WindowProc.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "renderer/ShaderRegistry.h"
#include "scene3d/Scene3DFrame.h"
#include "scene3d/particles/Particles3DFrame.h"
#include "tween/TweenRunner.h"
#include <orbix/Files.h>
#include <orbix/Folders.h>
#include <orbix/Shaders.h>

namespace orbix {
namespace {

struct EngineState {
    void* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::function<void()> externalPresent;
    bool drawing = true;
    SceneTarget sceneTarget;
    uint32_t windowDrawsAtClear = 0;
};

EngineState& Engine() {
    static EngineState engine;
    return engine;
}

// The message pump tells the audio area when its device goes away and when one appears.
void ListenForAudioDevices() {
    SetAudioDeviceListener({.added = AudioDeviceAdded, .removed = AudioDeviceRemoved});
}

// Start-up work shared by every mode: input slots, random seeds, joysticks, error mode.
void CommonStart() {
    SetInputFrameSource({[] { return Timing().now; }, GetFrameTime, ScreenToVirtualX, ScreenToVirtualY,
                         VirtualToScreenX, VirtualToScreenY});
    ResetInputState();
    SeedRandomFromCounter(ActiveClock().Counter());
    // Joysticks present now and later arrive as device-added events in the message pump.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        ReportMessage(std::string("Failed to initialise joysticks: ") + SDL_GetError());
    InitAudio();
    ListenForAudioDevices();
    Timing().previousFrameTime = Timing().now;
    SetErrorMode(kErrorReport);
}

// Music pauses with the window's focus and resumes with it; registered once per process.
void ListenForFocusOnce() {
    static const bool listening = [] {
        AddFocusListener([](bool focused) { focused ? AudioAppResumed() : AudioAppPaused(); });
        return true;
    }();
    (void)listening;
}

// Everything the frame cycle and the 3D scene hold on the renderer, before it goes.
void StopDrawing() {
    EngineState& e = Engine();
    if (!e.renderer) return;
    e.sceneTarget.Free();
    StopScene3D();
}

void StartRendererOnWindow(int mode) {
    EngineState& e = Engine();
    StopDrawing();
    SetCurrentRenderer(nullptr);
    e.renderer.reset();
    int w = 0, h = 0;
    GetWindowClientSize(w, h);
    // Without a renderer the surface is the window itself, so input still maps to the canvas.
    Display().deviceWidth = Display().surfaceWidth = w;
    Display().deviceHeight = Display().surfaceHeight = h;
    e.renderer = StartRenderer(mode, e.window, static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    if (!e.renderer) return;
    SetCurrentRenderer(e.renderer.get());
    CreateBuiltInShaders(*e.renderer);
    Display().surfaceWidth = static_cast<int>(e.renderer->surfaceWidth);
    Display().surfaceHeight = static_cast<int>(e.renderer->surfaceHeight);
}

// The clear that starts the next frame; whatever is drawn on the window after it keeps the
// scene from taking the window's place.
void PrepareNextClear(Renderer& r) {
    ClearCanvas(r);
    Engine().windowDrawsAtClear = r.windowDraws;
}

// The emitters are drawn as seen by the scene's camera, after the objects.
void DrawParticlesWithSceneCamera() {
    ParticleCamera3D camera;
    if (Scene3DCameraView(camera.view, camera.projection, camera.right, camera.up))
        Draw3DParticlesAll(camera);
}

} // namespace

void InitEngine(void* window, int mode, int /*flags*/) {
    if (mode == kRenderModeNoWindow) {
        StartTimer();
        BuildFolders();
        CommonStart();
        return;
    }
    Display().virtualWidth = 100;
    Display().virtualHeight = 100;
    StartTimer();
    if (window) Engine().window = window;
    BuildFolders();
    CommonStart();
    ListenForFocusOnce();

    StartRendererOnWindow(mode);
    RecomputeDisplayMapping();
    if (CurrentRenderer()) {
        StartGraphics2D();
        StartScene3D();
    }
    SetVSync(1);
}

void ResetEngine() {
    ResetWindowState();
    SetVSync(1);
    SetErrorMode(kErrorReport);
    DisplayState& d = Display();
    d.displayAspect = 0.6666667f;
    d.virtualMode = false;
    ResetJoystickDeadZone();
    // Objects and emitters hold images, so they go before the images do.
    Reset3DParticles();
    // Tweens first: their instances point at the sprites, texts and 3D targets reset below.
    DeleteAllTweens();
    Engine().sceneTarget.Free();
    ResetScene3D();
    ResetGraphics2D();
    ResetAudio();
    ShaderRegistry().DeleteAll();
    DeleteAllFiles();
    DeleteAllFileLocks();
    DeleteAllRawFolders();
    NoteBulkRelease();
}

void ShutdownEngine() {
    ResetEngine();
    ShutdownAudio();
    EngineState& e = Engine();
    StopDrawing();
    SetCurrentRenderer(nullptr);
    if (e.renderer) e.renderer->CleanupWindow();
    e.renderer.reset();
    e.externalPresent = nullptr;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SetPresentCallback(std::function<void()> present) {
    Engine().externalPresent = std::move(present);
}

void SetFrameDrawing(bool on) {
    EngineState& e = Engine();
    Renderer* r = CurrentRenderer();
    if (on && !e.drawing && r) {
        // The driver sizes the window's buffers anew only at a present, so one cleared
        // picture is shown to catch up with resizes made meanwhile; then the clear that starts
        // a frame, which the skipped swaps did not prepare.
        PrepareNextClear(*r);
        r->Present();
        PrepareNextClear(*r);
    }
    e.drawing = on;
}

bool HasRenderer() {
    return CurrentRenderer() != nullptr;
}

void Sync() {
    Update(0.0f);
    Render();
    Swap();
}

void Update(float frameTime) {
    if (!CurrentRenderer()) return;
    const double started = RefreshNow();
    EngineShaderConstants& constants = EngineConstants();
    constants.time.SetFloat(static_cast<float>(Timing().now));
    constants.sinTime.SetFloat(std::sin(static_cast<float>(Timing().now)));
    // The step every animated area advances by this frame.
    const float step = frameTime == 0.0f ? GetFrameTime() : frameTime;
    UpdateGraphics2D(step, Timing().now);
    Update3DParticlesAll(step);
    Timing().updateTime += static_cast<float>(RefreshNow() - started);
}

void RenderShadowStage() {
    RenderScene3DShadows();
}

void RenderBehindStage() {
    Renderer& r = *CurrentRenderer();
    Engine().sceneTarget.BeginStandIn(r, r.windowDraws == Engine().windowDrawsAtClear);
    // An opaque backdrop writes its depth (a sprite of depth 9000 writes 0.9, nearer than
    // anything past a few units from the camera); behind the scene means behind all of it.
    if (RenderGraphics2DBehind3D()) r.ClearDepthBuffer();
}

void RenderSceneStage() {
    Renderer& r = *CurrentRenderer();
    SceneTarget& target = Engine().sceneTarget;
    const bool offscreen = target.StandingIn() || target.BeginLayer(r);
    RenderScene3D();
    DrawParticlesWithSceneCamera();
    if (offscreen) {
        // The scene's depth stayed in the target.
        target.End(r);
    } else if (Scene3DDrawnObjects() > 0) {
        // A surface a hair past the camera's near range writes depths below those of the front
        // sprites (depth 1 is 0.0001) and would cut holes in a menu or the HUD; in front of the
        // scene means in front of all of it. Particles write no depth.
        r.ClearDepthBuffer();
    }
}

void SceneTargetSize(uint32_t& width, uint32_t& height) {
    width = Engine().sceneTarget.Width();
    height = Engine().sceneTarget.Height();
}

void RenderFrontStage() {
    RenderGraphics2DFront();
    RenderDebugPrint();
}

void Render() {
    if (!CurrentRenderer()) return;
    if (!Engine().drawing) {
        // What the debug print would have shown this frame is gone, as after a drawn frame.
        TakePrintBuffer();
        return;
    }
    const double started = RefreshNow();
    RenderShadowStage();
    RenderBehindStage();
    const double started3D = RefreshNow();
    RenderSceneStage();
    const double ended3D = RefreshNow();
    RenderFrontStage();
    Timing().drawTime3D += static_cast<float>(ended3D - started3D);
    Timing().drawTime2D += static_cast<float>(RefreshNow() - started - (ended3D - started3D));
}

void Swap() {
    ClearResumedThisFrame();
    PollJoysticks();
    UpdateSoundInstances();
    InputFrameBoundary();
    SweepNotifications(static_cast<int64_t>(std::time(nullptr)));
    UpdateAudioStreams();

    Renderer* drawn = Engine().drawing ? CurrentRenderer() : nullptr;
    if (Renderer* r = drawn) {
        const double started = RefreshNow();
        if (Engine().externalPresent) {
            Engine().externalPresent();
        } else {
            r->Present();
        }
        Timing().presentTime += static_cast<float>(RefreshNow() - started);
    }
    ReleaseModifierSidesUp(ModifierSidesDown());
    if (Renderer* r = drawn) PrepareNextClear(*r);
    ReturnReleasedMemory();

    PaceFrame();
    MeasureFrame();
}

} // namespace orbix

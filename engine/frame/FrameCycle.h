#pragma once
// Engine start-up and reset, and the frame: Sync = Update + Render + Swap.
#include <cstdint>
#include <functional>

#include <orbix/Frame.h>

namespace orbix {

constexpr int kRenderModeNoWindow = 3;

// `window` is the SDL_Window* the application made (null keeps the previous one);
// mode 0 picks the best renderer, 2 asks for OpenGL 2, 3 runs without a window.
void InitEngine(void* window, int mode, int flags);
// The orderly end: every object deleted (ResetEngine), music and sounds stopped, the audio
// device and the streaming thread closed, the renderer destroyed. The window stays for its
// owner to destroy. Safe to call more than once; InitEngine may follow.
void ShutdownEngine();

// Replaces the renderer's present in Swap (null restores it); tools and tests use it to see
// each finished frame before it is shown.
void SetPresentCallback(std::function<void()> present);

// Render's steps in its order, for benchmarks that time them apart (each needs a renderer):
// shadow maps; the 2D items behind the scene; the 3D objects and particles; the 2D items in
// front of the scene and the debug print.
void RenderShadowStage();
void RenderBehindStage();
void RenderSceneStage();
void RenderFrontStage();

// The size of the offscreen target the last frame's 3D stage was drawn into (a stand-in for the
// window at render scale 1, a layer of the canvas's scaled size below it); 0 × 0 while none is
// held.
void SceneTargetSize(uint32_t& width, uint32_t& height);

} // namespace orbix

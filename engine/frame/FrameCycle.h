#pragma once
// Engine start-up and reset, and the frame: Sync = Update + Render + Swap.
#include <functional>

namespace orbix {

constexpr int kRenderModeNoWindow = 3;

// `window` is the SDL_Window* the application made (null keeps the previous one);
// mode 0 picks the best renderer, 2 asks for OpenGL 2, 3 runs without a window.
void InitEngine(void* window, int mode, int flags);
// Deletes every engine object and restores every default (program end).
void ResetEngine();
// The orderly end: every object deleted (ResetEngine), music and sounds stopped, the audio
// device and the streaming thread closed, the renderer destroyed. The window stays for its
// owner to destroy. Safe to call more than once; InitEngine may follow.
void ShutdownEngine();
// Whether a renderer started: without one, frames only run their housekeeping and pacing.
bool HasRenderer();

// Replaces the renderer's present in Swap (null restores it); tools and tests use it to see
// each finished frame before it is shown.
void SetPresentCallback(std::function<void()> present);
// Whether frames draw and present (on by default). Off, Sync still runs input, updates, audio
// and pacing but draws nothing and shows nothing: tests that read no pixels, and tools that
// step a program faster than it can be drawn, skip the rasterising. Turned on again, the
// window shows a cleared picture and the next frame starts from a cleared surface of the
// window's present size.
void SetFrameDrawing(bool on);

void Sync();
void Update(float frameTime);  // 0 steps by GetFrameTime
void Render();
// Render's steps in its order, for benchmarks that time them apart (each needs a renderer):
// shadow maps; the 2D items behind the scene; the 3D objects and particles; the 2D items in
// front of the scene and the debug print.
void RenderShadowStage();
void RenderBehindStage();
void RenderSceneStage();
void RenderFrontStage();
void Swap();

}  // namespace orbix

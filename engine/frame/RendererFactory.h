#pragma once
// Choosing and starting the back end for the window the platform layer made. The frame
// cycle owns this choice, so the renderer interface never depends on a back end.
#include <memory>

#include "renderer/Renderer.h"

namespace orbix {

enum RenderMode : int {
    kRenderModeAuto = 0,   // best available back end
    kRenderModeVulkan = 1, // not built here: always fails
    kRenderModeOpenGL2 = 2,
};

// Creates and initialises the back end for a render mode; null after reporting
// "Failed to initialise Vulkan", "Failed to initialise OpenGL2", "No supported renderer found"
// or "Unknown render mode parameter". Mode 0 logs "Using OpenGL2" on success.
std::unique_ptr<Renderer> CreateRenderer(int mode);

// The pixel-format wishes of the back end a render mode picks; the window is created after it.
// Without a depth buffer 2D draws faster and the 3D scene is drawn offscreen (SceneTarget).
void SetWindowHintsForRenderer(int mode = kRenderModeAuto, bool depthBuffer = true);

// CreateRenderer, then SetupWindow on the window (an SDL_Window* made with SDL_WINDOW_OPENGL)
// with its drawable size, then Setup. A failed step reports "Failed to setup renderer window"
// or "Failed to setup renderer" and returns null; nothing half-made is kept. On success the
// engine-wide shader constants get their start values. The caller then makes it current
// (SetCurrentRenderer) and creates the built-in shaders (CreateBuiltInShaders).
std::unique_ptr<Renderer> StartRenderer(int mode, void* window, uint32_t width, uint32_t height);

} // namespace orbix

#pragma once
// The OpenGL 2 back end's factory; the only way code outside this folder reaches it.
#include <memory>

#include "renderer/Renderer.h"

namespace orbix {

std::unique_ptr<Renderer> CreateOpenGL2Renderer();

// Sets the pixel-format wishes (RGBA8, double buffering, a 24-bit depth buffer or none) that
// the window's visual is chosen with; call it before creating the SDL window.
void SetWindowPixelFormatHints(bool depthBuffer);

} // namespace orbix

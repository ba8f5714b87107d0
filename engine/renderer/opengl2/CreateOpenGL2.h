#pragma once
// The OpenGL 2 back end's factory; the only way code outside this folder reaches it.
#include <memory>

#include "renderer/Renderer.h"

namespace orbix {

std::unique_ptr<Renderer> CreateOpenGL2Renderer();

}  // namespace orbix

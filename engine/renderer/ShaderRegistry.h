#pragma once
// The shaders loaded by command, by ID: sprites and objects look their shader up here.
#include "core/Registry.h"
#include "renderer/Shader.h"

namespace orbix {

Registry<Shader>& ShaderRegistry();

} // namespace orbix

#pragma once
// The shaders loaded by command, by ID: sprites and objects look their shader up here.
#include "core/Registry.h"
#include "renderer/OrbixShader.h"

namespace orbix {

Registry<OrbixShader>& ShaderRegistry();

} // namespace orbix

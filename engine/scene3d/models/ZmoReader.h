#pragma once
// The engine's own text object format: one "Object" chunk with a position, a rotation and
// meshes of named vertex attributes and indices.
#include <string>
#include <string_view>

#include "scene3d/models/ModelData.h"

namespace orbix {

// Reports through the error function and returns false on a malformed file. A file whose
// first chunk is not "Object" leaves `out` empty and returns true.
bool ReadZmo(const std::string& fileName, std::string_view text, ModelData& out);

} // namespace orbix

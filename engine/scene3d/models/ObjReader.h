#pragma once
// Wavefront OBJ into one mesh: positions, normals and one or two texture coordinate sets,
// faces of any size fanned into triangles, each distinct face token one vertex.
#include <string>
#include <string_view>

#include "scene3d/models/ModelData.h"

namespace orbix {

// Reports through the warning function and returns false on a file it cannot use.
bool ReadObj(const std::string& fileName, std::string_view text, ModelData& out);

} // namespace orbix

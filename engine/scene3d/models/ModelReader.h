#pragma once
// Reads a model file into plain arrays with the reader its extension picks: ".zmo" (the
// engine's text format), ".obj", or the scene importer for every other extension. Files are
// read through the engine's file layer, so read/write folder search and "raw:" paths apply.
#include <string>

#include "scene3d/models/ModelData.h"

namespace orbix {

// height > 0 rescales every mesh so that the first mesh's Y extent equals it. withChildren
// keeps the node hierarchy (ModelData::nodes) instead of flattening it into the meshes.
// Reports its own failures (with the messages of each reader) and returns false; `out` then
// holds no meshes, which the caller turns into an empty object. A ".zmo" file whose first
// chunk is not an object is no failure: true, no meshes, no message. objectId only names the
// object in warnings.
bool ReadModel(const std::string& fileName, float height, bool withChildren, ModelData& out,
               unsigned objectId = 0);

} // namespace orbix

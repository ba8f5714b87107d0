#pragma once
// Every model format other than ".zmo" and ".obj", through the scene importer.
#include <string>

#include "scene3d/models/ModelData.h"

namespace orbix {

// Reports "Failed to load object "<file>" - <importer's reason>" and returns false when the
// importer cannot read the file.
bool ReadWithImporter(const std::string& fileName, bool withChildren, unsigned objectId, ModelData& out);

} // namespace orbix

#pragma once
#include <string>

#include "Mesh.h"

namespace orbix::mediagen {

// Writes one mesh with one material whose diffuse texture is `textureName`, as ASCII FBX
// through Assimp's exporter. The mesh is in game coordinates; the file holds its
// right-handed mirror (z negated), which the engine's left-handed import turns back.
// Throws std::runtime_error when the export fails.
void WriteFbx(const std::string& path, const Mesh& mesh, const std::string& name,
              const std::string& textureName);

} // namespace orbix::mediagen

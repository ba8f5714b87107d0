#pragma once
// One imported mesh into plain attribute arrays.
#include <map>
#include <string>

#include "scene3d/models/ModelData.h"

struct aiMesh;

namespace orbix {

// Skeleton bone index by node name.
using BoneTable = std::map<std::string, int>;

// Attributes in the order position, normal, uv, tangent, binormal, uv1, color, and with a bone
// table "boneweights" and "boneindices" (four per vertex). Normals come out unit length.
MeshData ConvertMesh(const aiMesh& mesh, const BoneTable* bones, unsigned objectId);

} // namespace orbix

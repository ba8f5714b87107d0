#pragma once
// Attribute look-up and the geometry fix-ups every reader shares: direction normalising,
// per-axis scaling and the height rescale.
#include <array>
#include <string_view>

#include "scene3d/models/ModelData.h"

namespace orbix {

VertexAttribData* FindAttribute(MeshData& mesh, std::string_view name);
const VertexAttribData* FindAttribute(const MeshData& mesh, std::string_view name);
// Appends a float attribute sized for the mesh's vertex count, zero-filled.
VertexAttribData& AddFloatAttribute(MeshData& mesh, std::string_view name, int components);

// Unit length; a vector shorter than 1e-5 gets y = 1 instead, so a zero normal points up.
void NormalizeDirection(float* xyz);

// Positions times the factors; normals, tangents and binormals divided by them and
// renormalised when the factors differ (a zero factor leaves that axis alone).
void ScaleMesh(MeshData& mesh, const std::array<float, 3>& factors);

// The factor that makes the Y extent of `mesh` equal `height`; 1 when height is not above 0
// or the mesh is flat in Y.
float HeightScale(const MeshData& mesh, float height);
// Scales every mesh, node position, bind pose and position key by the first mesh's factor.
void ApplyHeight(ModelData& model, float height);

} // namespace orbix

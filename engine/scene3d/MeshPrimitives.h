#pragma once
// Geometry of the primitive objects, counter-clockwise seen from outside, with "position",
// "normal" and "uv" attributes (the screen quad has positions only). Not yet finalised.
#include <memory>

#include "scene3d/MeshGeometry.h"

namespace orbix {

std::shared_ptr<MeshGeometry> MakeBoxGeometry(float width, float height, float depth);
std::shared_ptr<MeshGeometry> MakeSphereGeometry(float diameter, int rows, int columns);
std::shared_ptr<MeshGeometry> MakeCapsuleGeometry(float diameter, float height, int axis);
std::shared_ptr<MeshGeometry> MakeConeGeometry(float height, float diameter, int segments);
std::shared_ptr<MeshGeometry> MakeCylinderGeometry(float height, float diameter, int segments);
std::shared_ptr<MeshGeometry> MakePlaneGeometry(float width, float height);
std::shared_ptr<MeshGeometry> MakeScreenQuadGeometry();

} // namespace orbix

#pragma once
// A bounding-box tree over an object's triangles, in the object's local space (before its
// scale). The scene builds one per object geometry and shares it between clones; queries
// take the object's world transform.
#include <memory>
#include <vector>

#include "core/Math3D.h"

namespace orbix {

class CollisionTree;

// Three corners per triangle, counter-clockwise seen from outside (faces are one-sided).
std::shared_ptr<const CollisionTree> BuildCollisionTree(const std::vector<Vec3>& triangleCorners);

}  // namespace orbix

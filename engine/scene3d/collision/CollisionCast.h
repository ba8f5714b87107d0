#pragma once
// Ray and sphere casts against one collision tree placed in the world. Work happens in the
// object's rotated frame at world scale, so distances are world units for scaled objects too.
#include <cstdint>

#include "core/Math3D.h"
#include "scene3d/collision/CollisionResults.h"
#include "scene3d/collision/CollisionTree.h"

namespace orbix {

// Where an object's tree lies: world position, world rotation, world scale.
struct CollisionTransform {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

// Tests the segment start → end against the tree. A hit nearer than the results' best
// becomes slot 0 (world point and normal, distance from the start, tagged `hitId`); returns
// true when this tree gave the new best. Call results.BeginQuery() before the first tree and
// results.FinishCast() after the last.
bool RayCastTree(const CollisionTree& tree, const CollisionTransform& transform, Vec3 start, Vec3 end,
                 uint32_t hitId, CollisionResults& results);

// The same for a sphere of `radius` swept from start to end; the hit point is the sphere's
// centre at contact.
bool SphereCastTree(const CollisionTree& tree, const CollisionTransform& transform, Vec3 start, Vec3 end,
                    float radius, uint32_t hitId, CollisionResults& results);

} // namespace orbix

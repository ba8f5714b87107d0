#pragma once
// What collision queries need from the scene: the objects whose collision is on, with the
// tree they are tested against (an instance's is its source's) and their world transform.
#include <cstdint>
#include <memory>

#include "core/FunctionRef.h"
#include "core/Math3D.h"

namespace orbix {

class CollisionTree;

// Made for every object on every cast, so it holds only what a cast reads.
struct CollisionObjectView {
    uint32_t id = 0;
    std::shared_ptr<const CollisionTree> tree; // never null in a view handed out
    Vec3 position;                             // world position, rotation and scale
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

// Every object with collision on and a tree, in registry order.
void ForEachCollisionObject(FunctionRef<void(const CollisionObjectView&)> visit);
// One object's view; false when it does not exist, has collision off or no triangles.
bool GetCollisionObject(uint32_t id, CollisionObjectView& out);

} // namespace orbix

/*
 * Turns scene objects into the views that collision casts read, leaving out objects without a
 * usable tree.
 */
#include "scene3d/ObjectCollisionAccess.h"

#include "scene3d/Object3D.h"
#include "scene3d/Scene3DRegistries.h"

namespace orbix {

namespace {

bool ViewOf(Object3D& o, CollisionObjectView& out) {
    // Fetched first, so an object that cannot be hit costs no world transform update.
    out.tree = o.CollisionTreeForQueries();
    if (!out.tree) return false;
    out.id = o.Id();
    out.position = o.GetWorldPosition();
    out.rotation = o.GetWorldRotation();
    out.scale = o.GetWorldScale();
    return true;
}

} // namespace

void ForEachCollisionObject(FunctionRef<void(const CollisionObjectView&)> visit) {
    // One view is reused for all objects, so a visitor must copy what it wants to keep.
    CollisionObjectView view;
    Objects().ForEach([&](Object3D& o) {
        if (ViewOf(o, view)) visit(view);
    });
}

bool GetCollisionObject(uint32_t id, CollisionObjectView& out) {
    Object3D* o = Objects().Find(id);
    return o && ViewOf(*o, out);
}

} // namespace orbix

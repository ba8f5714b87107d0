/*
 * Runs ray, sphere and sliding-sphere casts against one object or, for ID 0, against all
 * collidable ones. A command checks its input, Query tests the objects, and the hits land in the
 * engine's shared results. The getters at the end read those results by slot, so they describe the
 * latest query and must be called before the next one.
 */
#include <orbix/Casts.h>

#include <cmath>

#include "core/ErrorReport.h"
#include "scene3d/ObjectCollisionAccess.h"
#include "scene3d/collision/CollisionCast.h"
#include "scene3d/collision/SphereSlide.h"

namespace orbix {
namespace {

struct Segment {
    Vec3 start, end;
};

// Non-finite input would poison every comparison of the query; it is refused up front.
bool Finite(Vec3 v) {
    // One NaN or infinite component is enough to refuse the vector.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool ValidSegment(const Segment& s, const char* what) {
    if (Finite(s.start) && Finite(s.end)) return true;
    // The command then returns 0 without starting a query.
    ReportError(std::string("Failed to cast ") + what +
                ", the start and end coordinates must be finite numbers");
    return false;
}

bool ValidRadius(float radius, const char* what) {
    // Zero is allowed and makes the sphere a ray; NaN fails the finite test.
    if (std::isfinite(radius) && radius >= 0) return true;
    ReportError(std::string("Failed to cast ") + what + ", the radius must be a finite number of at least 0");
    return false;
}

void TestObject(const CollisionObjectView& view, Vec3 start, Vec3 end, float radius,
                CollisionResults& results) {
    // The tree stays in the object's local space, and this placement relates it to the world-space
    // segment. An instance can therefore share its source's tree and still be hit at its own
    // position.
    const CollisionTransform placed{view.position, view.rotation, view.scale};
    // A radius of 0 takes the ray path, so a sphere cast of radius 0 gives the same hits as a ray
    // cast.
    if (radius > 0)
        SphereCastTree(*view.tree, placed, start, end, radius, view.id, results);
    else
        RayCastTree(*view.tree, placed, start, end, view.id, results);
}

// One query against the object, or against every object for ID 0; true when something was hit.
bool Query(uint32_t id, Vec3 start, Vec3 end, float radius) {
    CollisionResults& results = EngineCollisionResults();
    // Comes before any object is tested, so that all objects of one cast add to the same set of
    // results.
    results.BeginQuery();
    if (id == 0) {
        // The visitor runs during this call, so capturing the locals by reference is fine.
        ForEachCollisionObject(
            [&](const CollisionObjectView& view) { TestObject(view, start, end, radius, results); });
    } else if (CollisionObjectView view; GetCollisionObject(id, view)) {
        // Reached only when the object exists and has a tree; otherwise nothing is tested.
        TestObject(view, start, end, radius, results);
    }
    return results.Found();
}

// What a cast command returns after a hit: 1 for one object, the nearest ID for all.
uint32_t HitResult(uint32_t id) {
    // Call only after a hit, since slot 0 is read without a null check. If object 7 is the
    // nearest, a cast with ID 0 returns 7, while a cast with ID 7 returns 1.
    return id == 0 ? EngineCollisionResults().Slot(0)->hitId : 1;
}

uint32_t Cast(uint32_t id, const Segment& s, float radius) {
    if (!Query(id, s.start, s.end, radius)) return 0;
    // Skipped on a miss, which returns 0 just above.
    EngineCollisionResults().FinishCast(s.start, s.end);
    return HitResult(id);
}

template <class Read> auto ReadSlot(int index, Read read) -> decltype(read(CollisionHit{})) {
    const CollisionHit* hit = EngineCollisionResults().Slot(index);
    // An empty slot gives a zero of the getter's own type: 0.0 for a coordinate, 0 for an ID.
    return hit ? read(*hit) : decltype(read(*hit)){};
}

} // namespace

uint32_t ObjectRayCast(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2) {
    const Segment s{{x1, y1, z1}, {x2, y2, z2}};
    if (!ValidSegment(s, "ray")) return 0;
    return Cast(id, s, 0);
}

uint32_t ObjectSphereCast(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2,
                          float radius) {
    const Segment s{{x1, y1, z1}, {x2, y2, z2}};
    if (!ValidSegment(s, "sphere") || !ValidRadius(radius, "sphere")) return 0;
    return Cast(id, s, radius);
}

uint32_t ObjectSphereSlide(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2,
                           float radius) {
    const Segment s{{x1, y1, z1}, {x2, y2, z2}};
    if (!ValidSegment(s, "sliding sphere") || !ValidRadius(radius, "sliding sphere")) return 0;
    // The slide gets Query as a callback and chooses the segments and radius itself. Each call
    // starts a new query on the same shared results, and the ID is captured so that every step
    // tests the same target.
    const bool hit = SphereSlide(EngineCollisionResults(), s.start, s.end, radius,
                                 [id](Vec3 from, Vec3 to, float r) { return Query(id, from, to, r); });
    // Follows the same return rule as the plain casts.
    return hit ? HitResult(id) : 0;
}

int GetObjectRayCastNumHits() {
    return EngineCollisionResults().HitCount();
}
float GetObjectRayCastX(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.point.x; });
}
float GetObjectRayCastY(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.point.y; });
}
float GetObjectRayCastZ(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.point.z; });
}
float GetObjectRayCastNormalX(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.normal.x; });
}
float GetObjectRayCastNormalY(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.normal.y; });
}
float GetObjectRayCastNormalZ(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.normal.z; });
}
float GetObjectRayCastBounceX(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.bounce.x; });
}
float GetObjectRayCastBounceY(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.bounce.y; });
}
float GetObjectRayCastBounceZ(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.bounce.z; });
}
float GetObjectRayCastSlideX(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.slide.x; });
}
float GetObjectRayCastSlideY(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.slide.y; });
}
float GetObjectRayCastSlideZ(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.slide.z; });
}
float GetObjectRayCastDistance(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.distance; });
}
uint32_t GetObjectRayCastHitID(int i) {
    return ReadSlot(i, [](const CollisionHit& h) { return h.hitId; });
}

} // namespace orbix

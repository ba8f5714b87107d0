/*
 * Keeps the nearest hit of a query in slot 0 and derives the response vectors from it. BeginQuery
 * resets the best distance, Offer replaces the hit only when strictly nearer, and FinishCast then
 * completes it.
 */
#include "scene3d/collision/CollisionResults.h"

#include <algorithm>
#include <cmath>

namespace orbix {

// At least one slot exists, because Offer and FinishCast use slot 0 unchecked.
CollisionResults::CollisionResults(int capacity)
    : slots_(static_cast<size_t>(std::clamp(capacity, 1, kMaxCapacity))) {}

void CollisionResults::BeginQuery() {
    hitCount_ = 0;
    best_ = kNoHitDistance;
}

void CollisionResults::Offer(Vec3 point, Vec3 normal, float distance, uint32_t hitId) {
    if (!(distance < best_)) return;
    best_ = distance;
    CollisionHit& hit = slots_[0];
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.hitId = hitId;
}

// Call once, and only if Found(): it sets one hit regardless, and a second call would lift the
// point again.
void CollisionResults::FinishCast(Vec3 start, Vec3 end) {
    constexpr float kLift = 1e-4f;
    hitCount_ = 1;
    CollisionHit& hit = slots_[0];
    const Vec3 n = Normalized(hit.normal);
    hit.normal = n;
    const Vec3 p = LiftedOffSurface(hit.point, n) + n * kLift;
    hit.point = p;
    const Vec3 v = end - start;
    hit.bounce = v - n * (2 * Dot(n, v));
    const Vec3 lifted = end + n * kLift;
    // Depth of the end below the surface-parallel plane through p; for a floor with p at height 1
    // and an end at -2, about 3 is added back.
    const float under = Dot(n, p) - Dot(n, lifted);
    hit.slide = under > 0 ? lifted + n * under : end;
}

void CollisionResults::EnsureCapacity(int capacity) {
    capacity = std::min(capacity, kMaxCapacity);
    if (Capacity() < capacity) slots_.resize(static_cast<size_t>(capacity));
}

const CollisionHit* CollisionResults::Slot(int index) const {
    return index >= 0 && index < Capacity() ? &slots_[static_cast<size_t>(index)] : nullptr;
}

// A coordinate of 0 gets no lift here, hence the fixed kLift in FinishCast.
Vec3 LiftedOffSurface(Vec3 p, Vec3 n) {
    constexpr float kRelativeLift = 1e-5f;
    return p + Vec3{std::fabs(p.x) * n.x, std::fabs(p.y) * n.y, std::fabs(p.z) * n.z} * kRelativeLift;
}

CollisionResults& EngineCollisionResults() {
    static CollisionResults results;
    return results;
}

} // namespace orbix

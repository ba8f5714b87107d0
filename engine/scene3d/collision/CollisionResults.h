#pragma once
// The engine-wide result set of ray casts, sphere casts and sphere slides. A query resets it,
// offers each object's nearest hit to slot 0, and is finished once after the object loop.
// Slots between the hit count and the capacity keep the values of earlier queries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Math3D.h"

namespace orbix {

struct CollisionHit {
    Vec3 point; // for spheres, the sphere centre at contact
    Vec3 normal;
    Vec3 bounce; // the segment vector reflected at the surface
    Vec3 slide;  // where the segment end lands when slid along the surface
    float distance = 0;
    uint32_t hitId = 0; // the caller's tag for what was hit
};

class CollisionResults {
  public:
    static constexpr int kDefaultCapacity = 4;
    static constexpr int kMaxCapacity = 500;
    static constexpr float kNoHitDistance = 1e9f;

    explicit CollisionResults(int capacity = kDefaultCapacity);

    // Starts a query: no hits, nothing found yet.
    void BeginQuery();
    bool Found() const { return best_ < kNoHitDistance; }
    float BestDistance() const { return best_; }
    // Slot 0 takes the hit (point, normal, distance, tag) when it is nearer than the best so far.
    void Offer(Vec3 point, Vec3 normal, float distance, uint32_t hitId);
    // After the object loop, when something was found: one hit, its normal made unit, its
    // point moved off the surface, bounce and slide worked out for the segment start → end.
    void FinishCast(Vec3 start, Vec3 end);

    void EnsureCapacity(int capacity);
    int Capacity() const { return static_cast<int>(slots_.size()); }
    int HitCount() const { return hitCount_; }
    void SetHitCount(int count) { hitCount_ = count; }
    // Null for an index below 0 or at or beyond the capacity.
    const CollisionHit* Slot(int index) const;
    CollisionHit& At(int index) { return slots_[static_cast<size_t>(index)]; }

  private:
    std::vector<CollisionHit> slots_;
    int hitCount_ = 0;
    float best_ = kNoHitDistance;
};

// `p` moved along the unit normal `n` by 1e-5 of each coordinate's size, so that points far
// from the origin still leave the surface despite float rounding.
Vec3 LiftedOffSurface(Vec3 p, Vec3 n);

// The one result set the commands read.
CollisionResults& EngineCollisionResults();

} // namespace orbix

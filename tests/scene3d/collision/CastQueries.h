#pragma once
// Queries over a few placed trees, run the way the command layer runs them: reset, every
// tree in turn, finish once.
#include <memory>
#include <vector>

#include "scene3d/collision/CollisionCast.h"
#include "scene3d/collision/SphereSlide.h"

namespace orbix::test {

struct Placed {
    std::shared_ptr<const CollisionTree> tree;
    CollisionTransform transform;
    uint32_t id = 1;
};

// Returns the ID of the nearest tree hit, or 0. A radius above 0 sweeps a sphere.
inline uint32_t Cast(CollisionResults& results, const std::vector<Placed>& scene, Vec3 start, Vec3 end,
                     float radius = 0) {
    results.BeginQuery();
    for (const Placed& p : scene) {
        if (radius > 0)
            SphereCastTree(*p.tree, p.transform, start, end, radius, p.id, results);
        else
            RayCastTree(*p.tree, p.transform, start, end, p.id, results);
    }
    if (!results.Found()) return 0;
    results.FinishCast(start, end);
    return results.Slot(0)->hitId;
}

inline bool Slide(CollisionResults& results, const std::vector<Placed>& scene, Vec3 start, Vec3 end,
                  float radius) {
    return SphereSlide(results, start, end, radius, [&](Vec3 from, Vec3 to, float r) {
        results.BeginQuery();
        for (const Placed& p : scene)
            SphereCastTree(*p.tree, p.transform, from, to, r, p.id, results);
        return results.Found();
    });
}

} // namespace orbix::test

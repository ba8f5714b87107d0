#pragma once
// Six planes with normals pointing inward (near, far, left, right, bottom, top); a point p is
// inside a plane when normal · p + distance ≥ 0.
#include "core/Math3D.h"

namespace orbix {

struct Plane {
    Vec3 normal;
    float distance = 0;
};

struct FrustumPlanes {
    Plane planes[6];
};

// The box is at least partly on the inner side: its corner farthest along the normal is.
inline bool BoxInsidePlane(const Plane& p, Vec3 boxMin, Vec3 boxMax) {
    const Vec3 corner{p.normal.x >= 0 ? boxMax.x : boxMin.x, p.normal.y >= 0 ? boxMax.y : boxMin.y,
                      p.normal.z >= 0 ? boxMax.z : boxMin.z};
    return Dot(p.normal, corner) + p.distance > 0;
}

inline bool BoxInsideFrustum(const FrustumPlanes& f, Vec3 boxMin, Vec3 boxMax) {
    for (const Plane& p : f.planes)
        if (!BoxInsidePlane(p, boxMin, boxMax)) return false;
    return true;
}

// The planes seen from a node's local space (scale included), so local bounds can be tested.
inline FrustumPlanes PlanesInLocalSpace(const FrustumPlanes& world, Vec3 position, const Quat& rotation,
                                        Vec3 scale) {
    FrustumPlanes local;
    const Quat inverse = Conjugate(rotation);
    for (int i = 0; i < 6; ++i) {
        const Plane& w = world.planes[i];
        const Vec3 onPlane = w.normal * -w.distance;
        const Vec3 n = Scale(QuatRotateVector(inverse, w.normal), scale);
        Vec3 p = QuatRotateVector(inverse, onPlane - position);
        p = {scale.x != 0 ? p.x / scale.x : 0, scale.y != 0 ? p.y / scale.y : 0,
             scale.z != 0 ? p.z / scale.z : 0};
        local.planes[i] = {n, -Dot(n, p)};
    }
    return local;
}

} // namespace orbix

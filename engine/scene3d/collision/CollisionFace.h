#pragma once
// One collision triangle and the point tests every cast shares. Faces are one-sided: the
// normal points out of the side that stops rays and spheres.
#include <optional>

#include "core/Math3D.h"

namespace orbix {

struct CollisionFace {
    Vec3 a, b, c;
    Vec3 normal;    // normalise((c - a) × (b - a)): outward for counter-clockwise corners
    float distance; // plane offset, -(normal · b)

    float PlaneValue(Vec3 p) const { return Dot(normal, p) + distance; }
};

// The face of three corners, or nothing when it is too thin to have a usable normal.
std::optional<CollisionFace> MakeCollisionFace(Vec3 a, Vec3 b, Vec3 c);

// The face with every corner multiplied by `scale` (a mirroring scale keeps it facing out).
// Nothing when a zero scale flattens it.
std::optional<CollisionFace> ScaledCollisionFace(const CollisionFace& face, Vec3 scale);

// Whether `p`, a point on the face's plane, lies within its edges (with a small tolerance).
bool PointInsideFace(const CollisionFace& face, Vec3 p);

// The point of the face's three edges nearest to `p`; on a tie the earlier edge wins.
Vec3 NearestPointOnFaceEdges(const CollisionFace& face, Vec3 p);

} // namespace orbix

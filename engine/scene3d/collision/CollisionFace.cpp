/*
 * Builds collision triangles and answers where a point lies relative to their edges.
 * MakeCollisionFace derives the plane and rejects slivers, and ScaledCollisionFace goes through it
 * again because uneven scaling tilts the normal. The sphere cast asks PointInsideFace first and
 * turns to NearestPointOnFaceEdges only when the plane is met outside the triangle.
 */
#include "scene3d/collision/CollisionFace.h"

#include <cmath>

namespace orbix {
namespace {

constexpr float kMinEdgeSquared = 1e-6f;
constexpr float kMinCrossLength = 1e-6f;
constexpr float kInsideTolerance = -1e-5f;

float LengthSquared(Vec3 v) {
    return Dot(v, v);
}

// The nearest point of the edge from `start` along `edge` to `p`.
Vec3 NearestPointOnEdge(Vec3 start, Vec3 edge, Vec3 p) {
    // Projects p onto the edge and clamps to its ends; an edge of 0.001 or shorter counts as its
    // start point, which avoids dividing by almost zero.
    const float lengthSquared = LengthSquared(edge);
    const float t = lengthSquared <= kMinEdgeSquared ? 0.0f : Dot(edge, p - start) / lengthSquared;
    if (t <= 0) return start;
    if (t >= 1) return start + edge;
    return start + edge * t;
}

// With the normal from MakeCollisionFace, edge × normal points into the triangle. The edge is not
// normalised, so the tolerance as a distance shrinks as the edge grows: 1e-5 at length 1, 1e-6 at
// length 10.
bool InsideEdge(Vec3 start, Vec3 edge, Vec3 normal, Vec3 p) {
    return Dot(Cross(edge, normal), p - start) >= kInsideTolerance;
}

} // namespace

std::optional<CollisionFace> MakeCollisionFace(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a;
    if (LengthSquared(ab) < kMinEdgeSquared || LengthSquared(ac) < kMinEdgeSquared) return std::nullopt;
    const Vec3 cross = Cross(ac, ab);
    const float length = std::sqrt(LengthSquared(cross));
    // The cross product's length is twice the area, so this also catches corners in a line and b
    // equal to c.
    if (length < kMinCrossLength) return std::nullopt;
    const Vec3 normal = cross * (1.0f / length);
    return CollisionFace{a, b, c, normal, -Dot(normal, b)};
}

std::optional<CollisionFace> ScaledCollisionFace(const CollisionFace& face, Vec3 scale) {
    // Two negative factors amount to a rotation and keep the winding; only an odd number mirrors.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const Vec3 a = Scale(face.a, scale), b = Scale(face.b, scale), c = Scale(face.c, scale);
    // A mirror reverses the winding; swapping two corners restores the outward side.
    return mirrored ? MakeCollisionFace(a, c, b) : MakeCollisionFace(a, b, c);
}

bool PointInsideFace(const CollisionFace& face, Vec3 p) {
    return InsideEdge(face.a, face.b - face.a, face.normal, p) &&
           InsideEdge(face.b, face.c - face.b, face.normal, p) &&
           InsideEdge(face.c, face.a - face.c, face.normal, p);
}

Vec3 NearestPointOnFaceEdges(const CollisionFace& face, Vec3 p) {
    const Vec3 candidates[3] = {NearestPointOnEdge(face.a, face.b - face.a, p),
                                NearestPointOnEdge(face.b, face.c - face.b, p),
                                NearestPointOnEdge(face.c, face.a - face.c, p)};
    Vec3 best = candidates[0];
    float bestDistance = LengthSquared(p - best);
    for (int i = 1; i < 3; ++i) {
        const float d = LengthSquared(p - candidates[i]);
        if (d < bestDistance) best = candidates[i], bestDistance = d;
    }
    return best;
}

} // namespace orbix

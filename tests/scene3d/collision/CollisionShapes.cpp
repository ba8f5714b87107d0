/*
 * Builds plain triangle lists, three corners per triangle with no sharing. Callers pass the
 * direction a face should look, and AddTriangle settles the winding from it, so corner order
 * within a triangle need not be worked out by hand.
 */
#include "CollisionShapes.h"

#include <cmath>

namespace orbix::test {
namespace {

// Appends the triangle, wound so that (c - a) × (b - a) points along `facing`.
void AddTriangle(Corners& out, Vec3 a, Vec3 b, Vec3 c, Vec3 facing) {
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the product is (0,0,-1); facing +z gives -1, so b
    // and c are swapped.
    if (Dot(Cross(c - a, b - a), facing) < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

// The corners must run around the quad, since it is split along p0 to p2.
void AddQuad(Corners& out, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 facing) {
    AddTriangle(out, p0, p1, p2, facing);
    AddTriangle(out, p0, p2, p3, facing);
}

Corners Box(Vec3 lo, Vec3 hi, float facing) {
    Corners out;
    // Bits 0, 1 and 2 pick hi for x, y and z: corner 5 is (hi.x, lo.y, hi.z).
    auto corner = [&](int i) { return Vec3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}; };
    // Each side: the four corners with one coordinate fixed, in order around the side.
    const int sides[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    const Vec3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int s = 0; s < 6; ++s) {
        AddQuad(out, corner(sides[s][0]), corner(sides[s][1]), corner(sides[s][2]), corner(sides[s][3]),
                normals[s] * facing);
    }
    return out;
}

} // namespace

Corners BoxCorners(Vec3 lo, Vec3 hi) {
    return Box(lo, hi, 1);
}

Corners RoomCorners(Vec3 lo, Vec3 hi) {
    return Box(lo, hi, -1);
}

Corners SphereCorners(float radius, int rings, int segments) {
    auto point = [&](int ring, int segment) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        return Vec3{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)} *
               radius;
    };
    Corners out;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 p0 = point(r, s), p1 = point(r, s + 1), p2 = point(r + 1, s + 1), p3 = point(r + 1, s);
            // The sphere is centred on the origin, so the mean of the corners points outward.
            const Vec3 outward = (p0 + p1 + p2 + p3) * 0.25f;
            // At the poles one edge of the quad shrinks to a point: one triangle is left.
            if (r > 0) AddTriangle(out, p0, p1, p2, outward);
            if (r < rings - 1) AddTriangle(out, p0, p2, p3, outward);
        }
    }
    return out;
}

Corners WallCorners(Vec3 centre, Vec3 normal, float halfSize) {
    // A helper nearly parallel to the normal would give a cross product close to zero, so x
    // replaces y for steep normals.
    const Vec3 helper = std::fabs(normal.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 u = Normalized(Cross(normal, helper)) * halfSize;
    const Vec3 v = Normalized(Cross(normal, u)) * halfSize;
    Corners out;
    AddQuad(out, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
    return out;
}

} // namespace orbix::test

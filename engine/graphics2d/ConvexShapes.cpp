/*
 * Answers overlap and distance questions for convex quads and circles with plain plane geometry
 * and no stored state. Quads are compared by projecting them onto edge normals; circles and
 * distances come down to the distance from a point to a segment. The tests rely on the corners
 * running in order round a convex rim.
 */
#include "graphics2d/ConvexShapes.h"

#include <algorithm>
#include <cmath>

namespace orbix {
namespace {

float Cross(Point2 o, Point2 a, Point2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether one edge normal of `q` separates the two quads (separating axis test).
bool HasSeparatingEdge(const Quad2& q, const Quad2& other) {
    for (int i = 0; i < 4; ++i) {
        const Point2 a = q.p[i], b = q.p[(i + 1) % 4];
        // The edge turned by 90 degrees. It needs no normalising, since both quads are projected
        // onto the same axis and only the order of the results matters.
        const float nx = a.y - b.y, ny = b.x - a.x;
        float minQ = INFINITY, maxQ = -INFINITY, minO = INFINITY, maxO = -INFINITY;
        for (int k = 0; k < 4; ++k) {
            const float dq = q.p[k].x * nx + q.p[k].y * ny, dOther = other.p[k].x * nx + other.p[k].y * ny;
            minQ = std::min(minQ, dq), maxQ = std::max(maxQ, dq);
            minO = std::min(minO, dOther), maxO = std::max(maxO, dOther);
        }
        // Strict comparisons, so ranges that merely meet do not separate and touching quads
        // overlap.
        if (maxQ < minO || maxO < minQ) return true;
    }
    return false;
}

bool Contains(const Quad2& q, Point2 point) {
    bool anyNegative = false, anyPositive = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q.p[i], q.p[(i + 1) % 4], point);
        anyNegative |= c < 0;
        anyPositive |= c > 0;
    }
    // A point inside lies on the same side of all four edges, whichever way the quad winds; a
    // zero, on an edge's line, counts for either side.
    return !(anyNegative && anyPositive);
}

float SegmentDistance(Point2 point, Point2 a, Point2 b) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float length2 = ex * ex + ey * ey;
    float t = length2 > 0 ? ((point.x - a.x) * ex + (point.y - a.y) * ey) / length2 : 0;
    // Clamping keeps the nearest point on the segment: for (0,0) to (10,0) and the point (13,4), t
    // = 1.3 becomes 1 and the distance is 5.
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(point.x - (a.x + t * ex), point.y - (a.y + t * ey));
}

// Shortest distance from any corner of `from` to the rim of `to`.
float CornerToRimDistance(const Quad2& from, const Quad2& to) {
    float best = INFINITY;
    for (const Point2& corner : from.p)
        for (int i = 0; i < 4; ++i)
            best = std::min(best, SegmentDistance(corner, to.p[i], to.p[(i + 1) % 4]));
    return best;
}

} // namespace

Quad2 BoxQuad(float x1, float y1, float x2, float y2) {
    const float left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2),
                bottom = std::max(y1, y2);
    return {{{left, top}, {left, bottom}, {right, bottom}, {right, top}}};
}

bool QuadsOverlap(const Quad2& a, const Quad2& b) {
    // Both quads must offer their normals, as the separating axis may belong to just one of them.
    return !HasSeparatingEdge(a, b) && !HasSeparatingEdge(b, a);
}

bool QuadOverlapsCircle(const Quad2& q, Point2 centre, float radius) {
    // Catches a small circle deep inside the quad, whose centre is further than the radius from
    // every edge.
    if (Contains(q, centre)) return true;
    for (int i = 0; i < 4; ++i)
        if (SegmentDistance(centre, q.p[i], q.p[(i + 1) % 4]) <= radius) return true;
    return false;
}

float QuadDistance(const Quad2& a, const Quad2& b) {
    // Has to come first: a small box well inside a larger one has corners away from the rim, yet
    // the distance is 0.
    if (QuadsOverlap(a, b)) return 0;
    // Two separate convex outlines are nearest at a corner of one of them.
    return std::min(CornerToRimDistance(a, b), CornerToRimDistance(b, a));
}

} // namespace orbix

#pragma once
// Overlap and distance of the convex outlines sprites collide with: their drawn quads, boxes
// and circles. Touching edges count as overlapping.
namespace orbix {

struct Point2 {
    float x, y;
};

// Four corners in order round the rim (either winding).
struct Quad2 {
    Point2 p[4];
};

// The axis-aligned box with corners (x1, y1) and (x2, y2), in any order.
Quad2 BoxQuad(float x1, float y1, float x2, float y2);

bool QuadsOverlap(const Quad2& a, const Quad2& b);
bool QuadOverlapsCircle(const Quad2& q, Point2 centre, float radius);
// Shortest distance between the two outlines; 0 when they overlap.
float QuadDistance(const Quad2& a, const Quad2& b);

} // namespace orbix

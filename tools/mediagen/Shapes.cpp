/*
 * Draws anti-aliased shapes by measuring the signed distance from each pixel centre to the shape's
 * edge. Coverage turns that distance into an opacity, which scales the colour's alpha before it is
 * blended into the image. Each drawing function visits only the shape's bounding box, clipped to
 * the image and widened a little for the soft edge.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace orbix::mediagen {

float RoundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The box is shrunk by the radius, which the last line subtracts again to round the corners.
    // For a 10 by 10 box with radius 2, the centre gives -3 - 2 = -5. The radius must not exceed
    // half the shorter side.
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float CircleDistance(float px, float py, float cx, float cy, float radius) {
    return std::hypot(px - cx, py - cy) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // Clamping t makes points beyond an end measure to that end: from (0, 0)-(10, 0), the point
    // (13, 4) is 5 away. The ends must differ, or this divides by zero.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

float Coverage(float d) {
    // The edge fades over one pixel: -0.5 is full, 0 is half and 0.5 is empty.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void FillRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom,
                   float border, Color edge) {
    int ix0 = std::max(0, static_cast<int>(x0) - 1), iy0 = std::max(0, static_cast<int>(y0) - 1);
    int ix1 = std::min(img.width, static_cast<int>(x1) + 2),
        iy1 = std::min(img.height, static_cast<int>(y1) + 2);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float d = RoundRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            float cover = Coverage(d);
            if (cover <= 0) continue;
            Color c = Mix(top, bottom, std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f));
            // Inside the rim the fill shows; within `border` of the edge the outline does.
            if (border > 0) c = Mix(edge, c, Coverage(d + border));
            c.a *= cover;
            img.Blend(x, y, c);
        }
    }
}

void DrawRing(Image& img, float cx, float cy, float radius, float thickness, Color colour) {
    int x0 = std::max(0, static_cast<int>(cx - radius - 2)),
        x1 = std::min(img.width, static_cast<int>(cx + radius + 3));
    int y0 = std::max(0, static_cast<int>(cy - radius - 2)),
        y1 = std::min(img.height, static_cast<int>(cy + radius + 3));
    // The radius is the outer edge: radius 10 with thickness 4 centres the band on 8 and covers 6
    // to 10.
    float mid = radius - thickness / 2;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = std::abs(CircleDistance(x + 0.5f, y + 0.5f, cx, cy, mid)) - thickness / 2;
            Color c = colour;
            c.a *= Coverage(d);
            img.Blend(x, y, c);
        }
    }
}

void DrawLine(Image& img, float ax, float ay, float bx, float by, float width, Color colour) {
    int x0 = std::max(0, static_cast<int>(std::min(ax, bx) - width - 1));
    int x1 = std::min(img.width, static_cast<int>(std::max(ax, bx) + width + 2));
    int y0 = std::max(0, static_cast<int>(std::min(ay, by) - width - 1));
    int y1 = std::min(img.height, static_cast<int>(std::max(ay, by) + width + 2));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Color c = colour;
            // Subtracting half the width gives the line round ends that reach past both points.
            c.a *= Coverage(SegmentDistance(x + 0.5f, y + 0.5f, ax, ay, bx, by) - width / 2);
            img.Blend(x, y, c);
        }
    }
}

} // namespace orbix::mediagen

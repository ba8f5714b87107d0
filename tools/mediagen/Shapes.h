#pragma once
#include "Image.h"

namespace orbix::mediagen {

// Signed distances in pixels (negative inside) for anti-aliased 2D shapes.
float RoundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float radius);
float CircleDistance(float px, float py, float cx, float cy, float radius);
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);
// Pixel coverage of a shape edge at signed distance d.
float Coverage(float d);

// Blends a colour over the pixels of a rounded rectangle; `top` to `bottom` is a vertical
// gradient. An outline of `border` pixels in `edge` is drawn on the inside of the rim.
void FillRoundRect(Image& img, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom,
                   float border = 0, Color edge = {});
// A ring (or a disc when thickness >= radius).
void DrawRing(Image& img, float cx, float cy, float radius, float thickness, Color colour);
void DrawLine(Image& img, float ax, float ay, float bx, float by, float width, Color colour);

} // namespace orbix::mediagen

/*
 * Holds the pixel arithmetic for 8-bit pictures: colours are floats while being mixed and return
 * to bytes when stored. Only blending checks bounds; plain reads and writes expect coordinates
 * inside the picture.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace orbix::mediagen {

namespace {
uint8_t ToByte(float v) {
    // Clamping comes first so that overbright values saturate instead of wrapping; 0.5 becomes
    // 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Color Mix(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Scale(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Widening before the multiplication keeps the byte count of a large picture from overflowing int.
Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Set(x, y, fill);
}

Color Image::Get(int x, int y) const {
    const uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, const Color& c) {
    uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::Blend(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
    Color d = Get(x, y);
    float sa = std::min(c.a, 1.0f);
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    // Dividing by the result's alpha keeps the colour straight: half-transparent white over an
    // empty pixel stays white at alpha 0.5, and over opaque black it gives mid grey at alpha 1.
    auto ch = [&](float s, float dc) { return (s * sa + dc * d.a * (1 - sa)) / outA; };
    Set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA});
}

// Parts of src that hang over an edge are dropped by Blend, so x and y may be negative.
void Image::Draw(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx)
            Blend(x + sx, y + sy, src.Get(sx, sy));
}

} // namespace orbix::mediagen

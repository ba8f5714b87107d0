/*
 * Decodes a saved PNG into RGBA bytes once, then answers questions about its pixels. Counting,
 * bounding and averaging all go through one clipped walk over a region, which hands each pixel's
 * place and colour to a small visitor. A picture that could not be read has size 0 x 0, so the
 * walk visits nothing and the results are zero or empty.
 */
#include "Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "graphics2d/codecs/PngCodec.h"

namespace orbix::test {

ColourTest Near(Colour colour, int tolerance) {
    return [colour, tolerance](const Colour& c) {
        return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
               std::abs(c.b - colour.b) <= tolerance;
    };
}

Screenshot::Screenshot(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    PixelBuffer pixels;
    if (bytes.empty() || !DecodePng(bytes.data(), bytes.size(), pixels).ok) return;
    width_ = static_cast<int>(pixels.width);
    height_ = static_cast<int>(pixels.height);
    rgba_ = std::move(pixels.rgba);
}

Colour Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Four bytes per pixel, rows packed without padding: in a 640 wide picture, pixel (2, 1)
    // starts at byte (1 * 640 + 2) * 4 = 2568.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

template <class Visit> void Screenshot::ForEach(Region region, Visit&& visit) const {
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, height_); ++y)
        for (int x = std::max(region.left, 0); x < std::min(region.right, width_); ++x)
            visit(x, y, At(x, y));
}

int Screenshot::Count(Region region, const ColourTest& test) const {
    int count = 0;
    ForEach(region, [&](int, int, const Colour& c) { count += test(c) ? 1 : 0; });
    return count;
}

Bounds Screenshot::BoundsOf(Region region, const ColourTest& test) const {
    Bounds bounds;
    ForEach(region, [&](int x, int y, const Colour& c) {
        if (!test(c)) return;
        // The first hit becomes a box of one pixel; otherwise the zero defaults would pull left
        // and top to 0.
        if (bounds.empty) bounds = {false, x, y, x, y};
        bounds.left = std::min(bounds.left, x), bounds.right = std::max(bounds.right, x);
        bounds.top = std::min(bounds.top, y), bounds.bottom = std::max(bounds.bottom, y);
    });
    return bounds;
}

Colour Screenshot::Mean(Region region) const {
    long sum[4] = {0, 0, 0, 0}, n = 0;
    ForEach(region, [&](int, int, const Colour& c) {
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
        ++n;
    });
    // A region wholly outside the picture has no pixels, and dividing by `n` would then fail.
    if (n == 0) return {};
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n),
            static_cast<int>(sum[3] / n)};
}

} // namespace orbix::test

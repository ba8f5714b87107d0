/*
 * Holds a square material as cells and turns it into a lit picture. Painters write through Fill or
 * ForRect, in any number of passes where later ones overwrite earlier ones, and Bake then reads
 * the finished cells. Every access goes through Index, which makes the edges wrap.
 */
#include "SurfaceGrid.h"

#include <algorithm>
#include <cmath>

namespace orbix::mediagen {

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Fract(float x) {
    return x - std::floor(x);
}

Color Ramp(const std::vector<Color>& stops, float t) {
    t = std::clamp(t, 0.0f, 1.0f) * (stops.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return Mix(stops[i], stops[i + 1], t - i);
}

SurfaceGrid::SurfaceGrid(int size) : size_(size), cells_(static_cast<size_t>(size) * size) {}

size_t SurfaceGrid::Index(int x, int y) const {
    x %= size_;
    y %= size_;
    // The remainder keeps the sign of x, so -1 stays -1 and becomes size_ - 1 here.
    if (x < 0) x += size_;
    if (y < 0) y += size_;
    return static_cast<size_t>(y) * size_ + x;
}

void SurfaceGrid::Fill(const std::function<void(float, float, Cell&)>& paint) {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            paint((x + 0.5f) / size_, (y + 0.5f) / size_, At(x, y));
}

void SurfaceGrid::ForRect(int x0, int y0, int w, int h,
                          const std::function<void(float, float, Cell&)>& paint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            paint((x + 0.5f) / w, (y + 0.5f) / h, At(x0 + x, y0 + y));
}

Image SurfaceGrid::Bake(float bumpStrength) const {
    Image out(size_, size_);
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            float dx = (At(x + 1, y).height - At(x - 1, y).height) * bumpStrength;
            float dy = (At(x, y + 1).height - At(x, y - 1).height) * bumpStrength;
            float len = std::sqrt(dx * dx + dy * dy + 1);
            float lambert = std::max(0.0f, (-dx * lx - dy * ly + lz) / len);
            float shade = 0.3f + 0.85f * lambert;
            const Cell& c = At(x, y);
            Color lit = Scale(c.albedo, shade);
            out.Set(x, y, Mix(lit, c.albedo, std::clamp(c.glow, 0.0f, 1.0f)));
        }
    }
    return out;
}

} // namespace orbix::mediagen

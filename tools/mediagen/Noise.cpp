/*
 * Turns integer lattice coordinates and a seed into repeatable pseudo-random values, and builds
 * tiling gradient and cellular noise from them. The noise functions wrap cell indices before
 * hashing, so opposite edges of a tile read the same lattice values. Rng is separate and
 * sequential: its results depend on the order of calls.
 */
#include "Noise.h"

#include <cmath>

namespace orbix::mediagen {

namespace {
int Wrap(int i, int period) {
    // The remainder takes the sign of i: -1 with period 8 gives -1, which becomes 7.
    int m = i % period;
    return m < 0 ? m + period : m;
}
float Fade(float t) {
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float GradientDot(int ix, int iy, float dx, float dy, uint32_t seed) {
    float angle = Hash01(ix, iy, seed) * 6.2831853f;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}
} // namespace

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Hash01(int x, int y, uint32_t seed) {
    // 24 bits fit a float exactly, so the largest result stays just below 1.
    return (Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float PeriodicNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    int ax = Wrap(x0, period), bx = Wrap(x0 + 1, period);
    int ay = Wrap(y0, period), by = Wrap(y0 + 1, period);
    float n00 = GradientDot(ax, ay, fx, fy, seed);
    float n10 = GradientDot(bx, ay, fx - 1, fy, seed);
    float n01 = GradientDot(ax, by, fx, fy - 1, seed);
    float n11 = GradientDot(bx, by, fx - 1, fy - 1, seed);
    float u = Fade(fx), v = Fade(fy);
    float top = n00 + (n10 - n00) * u;
    float bottom = n01 + (n11 - n01) * u;
    // With unit gradients the sum peaks near 0.707, hence the factor.
    return (top + (bottom - top) * v) * 1.41f;
}

float Fbm(float u, float v, int baseCells, int octaves, uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, norm = 0;
    int cells = baseCells;
    for (int k = 0; k < octaves; ++k) {
        // The period grows with the cell count, so each octave still tiles at 1.
        sum += amplitude * PeriodicNoise(u * cells, v * cells, cells, seed + 101u * k);
        norm += amplitude;
        amplitude *= gain;
        cells *= 2;
    }
    return sum / norm;
}

CellSample Cellular(float u, float v, int cells, uint32_t seed, float jitter) {
    float x = u * cells, y = v * cells;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    CellSample best;
    best.f1 = best.f2 = 1e9f;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            // The hash uses wrapped cells but the position uses unwrapped ones, which keeps
            // distances right across the seam.
            int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
            float px = gx + 0.5f + (Hash01(wx, wy, seed) - 0.5f) * jitter;
            float py = gy + 0.5f + (Hash01(wx, wy, seed + 7u) - 0.5f) * jitter;
            float d = std::hypot(px - x, py - y);
            if (d < best.f1) {
                best.f2 = best.f1;
                best.f1 = d;
                best.id = Hash(wx, wy, seed + 13u);
                best.cx = px;
                best.cy = py;
            } else if (d < best.f2) {
                best.f2 = d;
            }
        }
    }
    return best;
}

uint32_t Rng::Next() {
    // Xorshift never leaves a zero state, so the state must be nonzero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::Uniform(float lo, float hi) {
    return lo + (hi - lo) * ((Next() >> 8) * (1.0f / 16777216.0f));
}

int Rng::Int(int lo, int hiInclusive) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiInclusive - lo + 1));
}

} // namespace orbix::mediagen

/*
 * Paints two tunnel wall textures of cast concrete through one recipe: noise, pores, tie holes and
 * streaks shade a tone and shape a height for each cell, and the grid bakes both into an image.
 */
#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

namespace {
Image Concrete(Color tone, float stains, uint32_t seed) {
    SurfaceGrid g(kTunnelTextureSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 8, 6, seed);
        float blotch = Fbm(u, v, 3, 3, seed + 9);
        CellSample pores = Cellular(u, v, 48, seed + 3);
        // Only cells whose id is a multiple of four get a pore, which leaves the pits scattered
        // instead of regular.
        float pore = pores.f1 < 0.12f && (pores.id & 3) == 0 ? 1.0f : 0.0f;
        // Formwork seams and tie holes of the cast panels.
        float seam = std::min(Fract(v * 2), 1 - Fract(v * 2)) * kTunnelTextureSize / 2;
        // Centres fall at u = 0.125, 0.375, 0.625, 0.875 and v = 0.125, 0.625, clear of the seams
        // at v = 0 and 0.5.
        float hx = Fract(u * 4) - 0.5f, hy = Fract(v * 2 + 0.25f) - 0.5f;
        float tie = std::hypot(hx * 4, hy * 2) < 0.09f ? 1.0f : 0.0f;
        // Rain streaks run down the panels.
        float streak = std::max(0.0f, PeriodicNoise(u * 64, v * 2, 64, seed + 4)) * stains;
        float shade = 0.9f + 0.12f * n + 0.12f * blotch - 0.25f * streak - 0.35f * pore - 0.4f * tie;
        c.albedo = Scale(tone, shade);
        c.height = 0.15f * n - 0.5f * pore - 0.8f * tie - (seam < 1.5f ? 0.6f : 0.0f);
        if (seam < 1.5f) c.albedo = Scale(tone, 0.6f);
    });
    return g.Bake(6);
}
} // namespace

Image Concrete1Texture() {
    return Concrete({0.62f, 0.61f, 0.58f, 1}, 0.3f, 81);
}

Image Concrete2Texture() {
    return Concrete({0.42f, 0.41f, 0.40f, 1}, 0.8f, 82);
}

} // namespace orbix::mediagen

/*
 * Draws the tunnel textures made of glowing lines and rings. Each one fills a surface grid with
 * colour, glow and height for every point, then bakes it into a picture. The two holodeck looks
 * share one routine and differ only in colours, line counts and seed.
 */
#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

namespace {
// Distance (in cell units) to the nearest line of a grid with `cells` lines per side.
float GridLineDistance(float u, float v, int cells) {
    // With 8 cells, u = 0.3 becomes 2.4 and lies 0.4 from the nearest line; no point is further
    // than 0.5.
    float fu = Fract(u * cells), fv = Fract(v * cells);
    return std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
}

Image GlowGrid(Color base, Color line, int cells, int subCells, uint32_t seed) {
    SurfaceGrid g(kTunnelTextureSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float d = GridLineDistance(u, v, cells);
        float sub = GridLineDistance(u, v, subCells);
        // Both callers pass four times as many fine lines as coarse ones, so every coarse line
        // coincides with a fine one and the sum peaks at 1.35 there. That is why the uses below
        // clamp it.
        float glow = std::exp(-d * 40.0f) + 0.35f * std::exp(-sub * 60.0f);
        float fu = Fract(u * cells) - 0.5f, fv = Fract(v * cells) - 0.5f;
        // Each panel glows a little differently, as if the projection flickers.
        float panel = Hash01(static_cast<int>(u * cells), static_cast<int>(v * cells), seed);
        float haze = 0.5f + 0.5f * Fbm(u, v, 4, 4, seed);
        Color panelColour = Scale(base, 0.6f + 0.5f * panel * haze + 0.2f * (fu * fu + fv * fv));
        c.albedo = Mix(panelColour, line, std::min(glow, 1.0f));
        c.glow = std::min(glow * 1.5f, 1.0f);
        c.height = -std::exp(-d * 30.0f) * 0.2f;
    });
    return g.Bake(30);
}
} // namespace

Image HolodeckTexture() {
    return GlowGrid({0.02f, 0.05f, 0.12f, 1}, {0.3f, 0.95f, 1.0f, 1}, 8, 32, 11);
}

Image Holodeck2Texture() {
    return GlowGrid({0.10f, 0.02f, 0.10f, 1}, {1.0f, 0.55f, 0.15f, 1}, 4, 16, 12);
}

Image CircleGridTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    const int cells = 8;
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float fu = Fract(u * cells) - 0.5f, fv = Fract(v * cells) - 0.5f;
        float r = std::hypot(fu, fv);
        // The ring peaks at radius 0.36 of a cell and has faded to almost nothing at the cell
        // border, 0.5, so neighbouring cells meet without a step.
        float ring = std::exp(-std::pow((r - 0.36f) * 30, 2.0f));
        float inner = std::exp(-std::pow((r - 0.16f) * 40, 2.0f)) * 0.6f;
        float dot = r < 0.05f ? 1.0f : 0.0f;
        float glow = std::min(1.0f, ring + inner + dot);
        c.albedo = Mix(Color{0.05f, 0.07f, 0.12f, 1}, Color{0.4f, 0.85f, 1.0f, 1}, glow);
        c.glow = glow;
        c.height = ring * 0.5f;
    });
    return g.Bake(10);
}

} // namespace orbix::mediagen

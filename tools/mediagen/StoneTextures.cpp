/*
 * Paints stone surfaces and bakes each into a shaded tile. Coursed walls are laid stone by stone
 * with a seeded generator, while rounded stones are worked out pixel by pixel from cellular noise.
 * Both routes write colour and height into a SurfaceGrid, and the height shows in the picture only
 * once Bake has lit it. The public functions differ just in the layout, palette, seed and bump
 * strength they pass on.
 */
#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

namespace {
// Rows of rectangular stones with mortar between them; rows have varied heights and
// each row is offset, as stone cladding and slab walls are laid.
struct CourseLayout {
    int rows;
    int minBlocks, maxBlocks;
    // Measured inwards from each stone's own sides, so the joint between two neighbours is twice
    // this wide: a value of 4 gives about 8 pixels.
    float mortar; // in pixels
};

void LayCourses(SurfaceGrid& g, const CourseLayout& layout, const std::vector<Color>& palette, uint32_t seed,
                float roughness) {
    Rng rng(seed);
    int size = g.Size();
    int y = 0;
    for (int r = 0; r < layout.rows; ++r) {
        // The last row takes the height that is left, so the random changes to the earlier rows
        // still add up to the full tile. The last stone of a row does the same with the width.
        int rowH = (r == layout.rows - 1) ? size - y : size / layout.rows + rng.Int(-size / 40, size / 40);
        int blocks = rng.Int(layout.minBlocks, layout.maxBlocks);
        int offset = rng.Int(0, size - 1);
        int x = 0;
        for (int b = 0; b < blocks; ++b) {
            int w = (b == blocks - 1) ? size - x : size / blocks + rng.Int(-size / 30, size / 30);
            Color tone = Ramp(palette, rng.Uniform());
            uint32_t stoneSeed = rng.Next();
            float m = layout.mortar;
            g.ForRect(offset + x, y, w, rowH, [&](float lx, float ly, SurfaceGrid::Cell& c) {
                float ex = std::min(lx, 1 - lx) * w, ey = std::min(ly, 1 - ly) * rowH;
                float edge = std::min(ex, ey);
                float n = Fbm(lx * 0.5f, ly * 0.5f, 4, 4, stoneSeed);
                if (edge < m) {
                    float grit = 0.5f + 0.5f * Hash01(static_cast<int>(lx * w), static_cast<int>(ly * rowH),
                                                      stoneSeed);
                    c.albedo = Scale(Color{0.42f, 0.40f, 0.37f, 1}, 0.6f + 0.3f * grit);
                    c.height = -0.8f;
                } else {
                    // The face rises over the six pixels inside the mortar: with m = 4 the bevel
                    // is 0 at 4 pixels from the side, 0.5 at 7 and 1 at 10.
                    float bevel = Smooth(m, m + 6, edge);
                    c.albedo = Scale(tone, 0.85f + roughness * n);
                    c.height = bevel * (0.6f + roughness * 0.6f * n);
                }
            });
            x += w;
        }
        y += rowH;
    }
}

// Rounded stones from cellular noise, separated by dark gaps.
Image CellStones(int cells, float gap, const std::vector<Color>& palette, const Color& gapColour,
                 uint32_t seed, float bump) {
    SurfaceGrid g(kTunnelTextureSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        CellSample s = Cellular(u, v, cells, seed, 0.85f);
        float border = s.f2 - s.f1;
        float n = Fbm(u, v, 16, 3, seed + 5);
        float dome = Smooth(0.0f, 0.35f, border) * (1.0f - 0.5f * s.f1);
        // One id covers a whole stone, so its low 16 bits, scaled to 0..1, give that stone a
        // single tone from the palette.
        Color tone = Ramp(palette, (s.id & 0xFFFF) / 65535.0f);
        if (border < gap) {
            c.albedo = Scale(gapColour, 0.8f + 0.2f * n);
            c.height = -0.3f;
        } else {
            c.albedo = Scale(tone, 0.85f + 0.25f * n);
            c.height = dome + 0.08f * n;
        }
    });
    return g.Bake(bump);
}
} // namespace

Image StoneWallTexture() {
    return CellStones(7, 0.06f,
                      {{0.45f, 0.42f, 0.38f, 1}, {0.55f, 0.50f, 0.42f, 1}, {0.38f, 0.38f, 0.40f, 1}},
                      {0.20f, 0.19f, 0.17f, 1}, 51, 14);
}

Image StoneCladdingTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    LayCourses(g, {6, 2, 4, 4},
               {{0.52f, 0.47f, 0.40f, 1}, {0.62f, 0.56f, 0.46f, 1}, {0.45f, 0.43f, 0.41f, 1}}, 71, 0.25f);
    return g.Bake(10);
}

// Takes the same layout numbers as the uncoloured cladding, but the other seed moves the joints as
// well, so the two are not recolourings of one wall.
Image StoneCladdingBlueTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    LayCourses(g, {6, 2, 4, 4},
               {{0.30f, 0.38f, 0.52f, 1}, {0.40f, 0.48f, 0.62f, 1}, {0.25f, 0.30f, 0.42f, 1}}, 72, 0.25f);
    return g.Bake(10);
}

Image StackedSlabsTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    LayCourses(g, {8, 1, 2, 6},
               {{0.55f, 0.52f, 0.48f, 1}, {0.48f, 0.46f, 0.44f, 1}, {0.60f, 0.55f, 0.50f, 1}}, 101, 0.15f);
    return g.Bake(14);
}

Image CobblestoneTexture() {
    return CellStones(12, 0.08f,
                      {{0.40f, 0.40f, 0.42f, 1}, {0.50f, 0.48f, 0.45f, 1}, {0.33f, 0.32f, 0.33f, 1}},
                      {0.10f, 0.09f, 0.08f, 1}, 111, 16);
}

} // namespace orbix::mediagen

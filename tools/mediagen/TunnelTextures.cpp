/*
 * Computes the wall textures, each as a function that paints a SurfaceGrid and bakes it with its
 * own bump strength. Most paint in a single pass over u and v, while the circuit board and the
 * coursed stone place rectangles from a seeded generator, where the order of the draws decides the
 * result. Similar materials share a helper and differ in colours, counts and seeds. WithWindows
 * works on a finished picture instead and cuts openings into it.
 */
#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

namespace {
// The patterns count on this size: it holds 32 routing steps of 16 pixels, and two plates of 256
// pixels with eight rivet spacings each.
constexpr int kSize = 512;
constexpr float kTau = 6.2831853f;

// Distance (in cell units) to the nearest line of a grid with `cells` lines per side.
float GridLineDistance(float u, float v, int cells) {
    // The result runs from 0 on a line to 0.5 in the middle of a cell. With u = 0.3 and 8 cells, u
    // * cells is 2.4, so the nearest upright line is 0.4 away.
    float fu = Fract(u * cells), fv = Fract(v * cells);
    return std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
}

Image GlowGrid(Color base, Color line, int cells, int subCells, uint32_t seed) {
    SurfaceGrid g(kSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float d = GridLineDistance(u, v, cells);
        float sub = GridLineDistance(u, v, subCells);
        // Distances are in cells, so the falloff scales with the grid: with 8 cells of 64 pixels a
        // main line fades to about a third within 1.6 pixels. The fine lines are weaker and
        // sharper. Callers pass a subCells that is a multiple of cells, so that main lines fall on
        // fine ones.
        float glow = std::exp(-d * 40.0f) + 0.35f * std::exp(-sub * 60.0f);
        float fu = Fract(u * cells) - 0.5f, fv = Fract(v * cells) - 0.5f;
        // Each panel glows a little differently, as if the projection flickers.
        float panel = Hash01(static_cast<int>(u * cells), static_cast<int>(v * cells), seed);
        float haze = 0.5f + 0.5f * Fbm(u, v, 4, 4, seed);
        Color panelColour = Scale(base, 0.6f + 0.5f * panel * haze + 0.2f * (fu * fu + fv * fv));
        c.albedo = Mix(panelColour, line, std::min(glow, 1.0f));
        // The emissive share saturates sooner than the colour mix, at a glow of about 0.67, so
        // Bake's shading leaves the core of a line untouched.
        c.glow = std::min(glow * 1.5f, 1.0f);
        c.height = -std::exp(-d * 30.0f) * 0.2f;
    });
    return g.Bake(30);
}

// Rows of rectangular stones with mortar between them; rows have varied heights and
// each row is offset, as stone cladding and slab walls are laid.
struct CourseLayout {
    int rows;
    // Bounds for the number of stones, drawn again for each row.
    int minBlocks, maxBlocks;
    float mortar;  // in pixels
};

void LayCourses(SurfaceGrid& g, const CourseLayout& layout, const std::vector<Color>& palette, uint32_t seed,
                float roughness) {
    Rng rng(seed);
    int size = g.Size();
    int y = 0;
    for (int r = 0; r < layout.rows; ++r) {
        // For six rows the base height is 512 / 6 = 85, changed by up to 12 either way. If the
        // first five add up to 425, the last one gets 87.
        int rowH = (r == layout.rows - 1) ? size - y : size / layout.rows + rng.Int(-size / 40, size / 40);
        int blocks = rng.Int(layout.minBlocks, layout.maxBlocks);
        int offset = rng.Int(0, size - 1);
        int x = 0;
        for (int b = 0; b < blocks; ++b) {
            int w = (b == blocks - 1) ? size - x : size / blocks + rng.Int(-size / 30, size / 30);
            Color tone = Ramp(palette, rng.Uniform());
            // Drawn once per stone, so the noise does not run on from one stone into the next.
            // Each draw also moves the shared generator on, so an added or reordered draw changes
            // all the stones after it.
            uint32_t stoneSeed = rng.Next();
            float m = layout.mortar;
            // offset + x may pass the right edge; ForRect wraps it, so a stone cut by the edge
            // goes on at the left.
            g.ForRect(offset + x, y, w, rowH, [&](float lx, float ly, SurfaceGrid::Cell& c) {
                // Local 0..1 coordinates are turned back into pixels, which keeps the mortar
                // equally wide round large and small stones.
                float ex = std::min(lx, 1 - lx) * w, ey = std::min(ly, 1 - ly) * rowH;
                float edge = std::min(ex, ey);
                float n = Fbm(lx * 0.5f, ly * 0.5f, 4, 4, stoneSeed);
                if (edge < m) {
                    float grit = 0.5f + 0.5f * Hash01(static_cast<int>(lx * w), static_cast<int>(ly * rowH), stoneSeed);
                    c.albedo = Scale(Color{0.42f, 0.40f, 0.37f, 1}, 0.6f + 0.3f * grit);
                    c.height = -0.8f;
                } else {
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
Image CellStones(int cells, float gap, const std::vector<Color>& palette, const Color& gapColour, uint32_t seed,
                 float bump) {
    SurfaceGrid g(kSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        CellSample s = Cellular(u, v, cells, seed, 0.85f);
        // Near zero where the two nearest cell points are equally far away, which is the line
        // between two stones, and larger towards a stone's middle.
        float border = s.f2 - s.f1;
        float n = Fbm(u, v, 16, 3, seed + 5);
        // The dome is already slightly above zero where a stone begins: at border 0.06 the Smooth
        // term is about 0.08, against -0.3 in the gap, so each stone has a clear step round it.
        float dome = Smooth(0.0f, 0.35f, border) * (1.0f - 0.5f * s.f1);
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

Image Concrete(Color tone, float stains, uint32_t seed) {
    SurfaceGrid g(kSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 8, 6, seed);
        float blotch = Fbm(u, v, 3, 3, seed + 9);
        CellSample pores = Cellular(u, v, 48, seed + 3);
        // Testing two bits of the id keeps roughly one cell in four, so the pores look scattered
        // instead of evenly spread.
        float pore = pores.f1 < 0.12f && (pores.id & 3) == 0 ? 1.0f : 0.0f;
        // Formwork seams and tie holes of the cast panels.
        float seam = std::min(Fract(v * 2), 1 - Fract(v * 2)) * kSize / 2;
        // The holes sit at v = 0.125 and 0.625, four across, a quarter panel below the seams at v
        // = 0 and 0.5.
        float hx = Fract(u * 4) - 0.5f, hy = Fract(v * 2 + 0.25f) - 0.5f;
        float tie = std::hypot(hx * 4, hy * 2) < 0.09f ? 1.0f : 0.0f;
        // Rain streaks run down the panels.
        float streak = std::max(0.0f, PeriodicNoise(u * 64, v * 2, 64, seed + 4)) * stains;
        // The streak noise has 64 periods across but only 2 down, which draws it out into upright
        // stains. Their darkening is scaled by stains: a streak of full strength takes off 0.075
        // at 0.3 and 0.2 at 0.8.
        float shade = 0.9f + 0.12f * n + 0.12f * blotch - 0.25f * streak - 0.35f * pore - 0.4f * tie;
        c.albedo = Scale(tone, shade);
        c.height = 0.15f * n - 0.5f * pore - 0.8f * tie - (seam < 1.5f ? 0.6f : 0.0f);
        // Has to follow the general colour, which it replaces. Only pixel centres half a pixel
        // from the seam pass the test, so the line is two pixels thick.
        if (seam < 1.5f) c.albedo = Scale(tone, 0.6f);
    });
    return g.Bake(6);
}
}  // namespace

Image HolodeckTexture() { return GlowGrid({0.02f, 0.05f, 0.12f, 1}, {0.3f, 0.95f, 1.0f, 1}, 8, 32, 11); }

// Half as many cells, still with four subdivisions each, so panels are 128 pixels wide instead of
// 64.
Image Holodeck2Texture() { return GlowGrid({0.10f, 0.02f, 0.10f, 1}, {1.0f, 0.55f, 0.15f, 1}, 4, 16, 12); }

Image IronTexture() {
    SurfaceGrid g(kSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 6, 6, 21);
        // The thresholds turn smooth noise into patches: bare iron below 0.05, full rust above
        // 0.35 and an even mix at 0.2.
        float rust = Smooth(0.05f, 0.35f, Fbm(u, v, 3, 5, 22));
        CellSample pit = Cellular(u, v, 40, 23);
        float pitting = pit.f1 < 0.18f ? 1 - pit.f1 / 0.18f : 0;
        Color iron = Scale({0.32f, 0.32f, 0.34f, 1}, 0.8f + 0.3f * n);
        Color rusty = Scale({0.45f, 0.22f, 0.10f, 1}, 0.8f + 0.4f * n);
        c.albedo = Scale(Mix(iron, rusty, rust), 1 - 0.4f * pitting);
        c.height = 0.3f * n - 0.5f * pitting + 0.2f * rust;
    });
    return g.Bake(8);
}

// Painted in layers: board, then traces with their pads, then chips. Each layer overwrites what is
// below, so the order must stay.
Image ElectronicTexture() {
    SurfaceGrid g(kSize);
    const Color board{0.05f, 0.30f, 0.12f, 1};
    const Color copper{0.85f, 0.65f, 0.25f, 1};
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 16, 3, 31);
        c.albedo = Scale(board, 0.9f + 0.15f * n);
        c.height = 0;
    });
    // Traces on a 32-pixel routing grid: runs that turn once, with a pad at each end.
    Rng rng(32);
    const int pitch = 16;
    for (int t = 0; t < 140; ++t) {
        // Start points are multiples of 16 pixels, which lines up separate traces as on a routed
        // board.
        int x = rng.Int(0, kSize / pitch - 1) * pitch, y = rng.Int(0, kSize / pitch - 1) * pitch;
        int lenA = rng.Int(2, 10) * pitch, lenB = rng.Int(1, 6) * pitch;
        bool horizontalFirst = rng.Next() & 1;
        int w = 3;
        auto trace = [&](int x0, int y0, int ww, int hh) {
            g.ForRect(x0, y0, ww, hh, [&](float, float, SurfaceGrid::Cell& c) {
                c.albedo = copper;
                c.height = 0.5f;
            });
        };
        auto pad = [&](int cx, int cy) {
            // The square of 11 pixels is centred on (cx, cy), as that pixel's local coordinate is
            // 5.5 / 11 = 0.5. The test on r leaves the corners as they were and gives a disc with
            // a hole about 2 pixels in radius.
            g.ForRect(cx - 5, cy - 5, 11, 11, [&](float lx, float ly, SurfaceGrid::Cell& c) {
                float r = std::hypot(lx - 0.5f, ly - 0.5f);
                if (r > 0.5f) return;
                c.albedo = r < 0.18f ? Color{0.05f, 0.05f, 0.05f, 1} : Color{0.9f, 0.85f, 0.7f, 1};
                c.height = r < 0.18f ? -0.5f : 0.7f;
            });
        };
        if (horizontalFirst) {
            // Starting at y - 1 centres the 3-pixel trace on y. The extra w fills the corner where
            // the second run begins, and that run's middle is at x + lenA + 1, hence the + 1 in
            // its pad.
            trace(x, y - 1, lenA + w, w);
            trace(x + lenA, y - 1, w, lenB + w);
            pad(x, y);
            pad(x + lenA + 1, y + lenB);
        } else {
            trace(x - 1, y, w, lenA + w);
            trace(x - 1, y + lenA, lenB + w, w);
            pad(x, y);
            pad(x + lenB, y + lenA + 1);
        }
    }
    // Chips with pins and a status light.
    for (int i = 0; i < 7; ++i) {
        int w = rng.Int(3, 6) * pitch, h = rng.Int(2, 4) * pitch;
        int x = rng.Int(0, kSize - 1), y = rng.Int(0, kSize - 1);
        // The rectangle is 4 pixels wider than the body on both sides, which leaves room for the
        // pins.
        g.ForRect(x - 4, y, w + 8, h, [&](float lx, float ly, SurfaceGrid::Cell& c) {
            // Pins repeat every 8 pixels: the first 4 rows are metal, and the other 4 are left
            // alone so the board shows through.
            int pin = static_cast<int>(ly * h) % 8;
            bool body = lx * (w + 8) >= 4 && lx * (w + 8) < w + 4;
            if (body) {
                float px = lx * (w + 8) - 4, py = ly * h;
                bool led = std::hypot(px - 10, py - 10) < 4;
                c.albedo = led ? Color{1.0f, 0.2f, 0.1f, 1} : Color{0.08f, 0.08f, 0.09f, 1};
                // Writing 0 as well clears the light of an earlier chip that this body covers.
                c.glow = led ? 1.0f : 0.0f;
                c.height = 1.0f;
            } else if (pin < 4) {
                c.albedo = {0.8f, 0.8f, 0.82f, 1};
                c.height = 0.6f;
            }
        });
    }
    return g.Bake(10);
}

Image BarkTexture() {
    SurfaceGrid g(kSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float warp = 0.35f * Fbm(u, v, 2, 4, 41);
        // The absolute sine gives one ridge per unit, so nine fit across the tile and meet at the
        // wrap although nine is odd. The noise in warp bends them.
        float ridges = std::abs(std::sin((u * 9 + warp) * kTau * 0.5f));
        float cracks = Fbm(u, v, 8, 4, 42);
        // The power below 1 broadens the ridges and narrows the furrows: 0.5 becomes about 0.66.
        float furrow = std::pow(ridges, 0.6f);
        float h = furrow * (0.7f + 0.3f * cracks);
        c.albedo = Ramp({{0.12f, 0.07f, 0.04f, 1}, {0.30f, 0.20f, 0.12f, 1}, {0.48f, 0.38f, 0.28f, 1}},
                        h * 0.9f + 0.1f * cracks);
        c.height = h;
    });
    return g.Bake(18);
}

Image StoneWallTexture() {
    return CellStones(7, 0.06f, {{0.45f, 0.42f, 0.38f, 1}, {0.55f, 0.50f, 0.42f, 1}, {0.38f, 0.38f, 0.40f, 1}},
                      {0.20f, 0.19f, 0.17f, 1}, 51, 14);
}

Image WickerTexture() {
    SurfaceGrid g(kSize);
    // Must be even, or the over-and-under pattern would break where the tile wraps.
    const int strands = 12;
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        int i = static_cast<int>(u * strands), j = static_cast<int>(v * strands);
        float fu = Fract(u * strands), fv = Fract(v * strands);
        // Horizontal strands pass over on even squares, under on odd ones.
        bool horizontalOnTop = ((i + j) & 1) == 0;
        float across = horizontalOnTop ? fv : fu;
        float along = horizontalOnTop ? fu : fv;
        float profile = std::sin(across * 3.14159f);
        // A strand is highest in the middle of its square and falls to three quarters at both
        // ends, where it goes under its neighbours.
        float dip = 0.75f + 0.25f * std::sin(along * 3.14159f);
        // The noise changes only across the strand, as its second coordinate is fixed, so the
        // fibres run lengthwise.
        float grain = 0.5f + 0.5f * PeriodicNoise((horizontalOnTop ? v : u) * 256, 0.5f, 256, 61);
        float edgeGap = Smooth(0.0f, 0.12f, std::min(across, 1 - across));
        c.albedo = Scale(Color{0.78f, 0.62f, 0.36f, 1}, (0.7f + 0.3f * grain) * (0.35f + 0.65f * edgeGap));
        c.height = profile * dip;
    });
    return g.Bake(12);
}

Image CircleGridTexture() {
    SurfaceGrid g(kSize);
    const int cells = 8;
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float fu = Fract(u * cells) - 0.5f, fv = Fract(v * cells) - 0.5f;
        float r = std::hypot(fu, fv);
        // A soft ring that peaks at r = 0.36 and fades to about a third within 1/30 of a cell,
        // roughly 2 pixels. It stays clear of the cell border at 0.5, so neighbouring rings do not
        // touch.
        float ring = std::exp(-std::pow((r - 0.36f) * 30, 2.0f));
        float inner = std::exp(-std::pow((r - 0.16f) * 40, 2.0f)) * 0.6f;
        float dot = r < 0.05f ? 1.0f : 0.0f;
        float glow = std::min(1.0f, ring + inner + dot);
        c.albedo = Mix(Color{0.05f, 0.07f, 0.12f, 1}, Color{0.4f, 0.85f, 1.0f, 1}, glow);
        // The same value drives colour and emission, so the brightest parts keep their full colour
        // in Bake.
        c.glow = glow;
        c.height = ring * 0.5f;
    });
    return g.Bake(10);
}

Image StoneCladdingTexture() {
    SurfaceGrid g(kSize);
    LayCourses(g, {6, 2, 4, 4}, {{0.52f, 0.47f, 0.40f, 1}, {0.62f, 0.56f, 0.46f, 1}, {0.45f, 0.43f, 0.41f, 1}}, 71,
               0.25f);
    return g.Bake(10);
}

Image StoneCladdingBlueTexture() {
    SurfaceGrid g(kSize);
    LayCourses(g, {6, 2, 4, 4}, {{0.30f, 0.38f, 0.52f, 1}, {0.40f, 0.48f, 0.62f, 1}, {0.25f, 0.30f, 0.42f, 1}}, 72,
               0.25f);
    return g.Bake(10);
}

Image Concrete1Texture() { return Concrete({0.62f, 0.61f, 0.58f, 1}, 0.3f, 81); }

Image Concrete2Texture() { return Concrete({0.42f, 0.41f, 0.40f, 1}, 0.8f, 82); }

Image MetalPlateTexture() {
    SurfaceGrid g(kSize);
    const int plates = 2;
    const int platePx = kSize / plates;
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float px = Fract(u * plates) * platePx, py = Fract(v * plates) * platePx;
        float edge = std::min(std::min(px, platePx - px), std::min(py, platePx - py));
        // Few periods along u and many along v stretch the noise into fine level brush marks.
        float brushed = PeriodicNoise(u * 4, v * 256, 4, 91) * 0.5f + PeriodicNoise(u * 8, v * 512, 8, 92) * 0.5f;
        // Gives the four plates the distinct numbers 0, 1, 7 and 8, so each gets its own tint.
        int plate = static_cast<int>(u * plates) + 7 * static_cast<int>(v * plates);
        float tint = 0.9f + 0.15f * Hash01(plate, 0, 93);
        c.albedo = Scale(Color{0.55f, 0.57f, 0.60f, 1}, tint * (0.9f + 0.1f * brushed));
        c.height = Smooth(0, 4, edge) * 0.5f;
        // Rivets every 32 pixels along each plate's border.
        float rx = std::fmod(px, 32.0f) - 16, ry = std::fmod(py, 32.0f) - 16;
        // Rivet centres are at 16, 48 and so on up to 240 along a side, 10 pixels in from it. The
        // smaller of the two distances covers both the level and the upright rows.
        float nearEdgeX = std::min(px, platePx - px), nearEdgeY = std::min(py, platePx - py);
        float rivetX = std::hypot(rx, nearEdgeY - 10), rivetY = std::hypot(nearEdgeX - 10, ry);
        float rivet = std::min(rivetX, rivetY);
        if (rivet < 5) {
            // A rounded head of radius 5 added to the plate's height, so it must come after that
            // is set: 0.8 at the centre and 0.64 at 3 pixels out.
            c.height += std::sqrt(25 - rivet * rivet) / 5 * 0.8f;
            c.albedo = Scale(Color{0.65f, 0.66f, 0.68f, 1}, tint);
        }
        if (edge < 1.5f) c.albedo = {0.15f, 0.15f, 0.16f, 1};
    });
    return g.Bake(8);
}

Image StackedSlabsTexture() {
    SurfaceGrid g(kSize);
    // A row of one slab spans the tile, and its two ends meet at the row's offset, so it still
    // shows one upright joint.
    LayCourses(g, {8, 1, 2, 6}, {{0.55f, 0.52f, 0.48f, 1}, {0.48f, 0.46f, 0.44f, 1}, {0.60f, 0.55f, 0.50f, 1}}, 101,
               0.15f);
    return g.Bake(14);
}

Image CobblestoneTexture() {
    return CellStones(12, 0.08f, {{0.40f, 0.40f, 0.42f, 1}, {0.50f, 0.48f, 0.45f, 1}, {0.33f, 0.32f, 0.33f, 1}},
                      {0.10f, 0.09f, 0.08f, 1}, 111, 16);
}

// Works on a copy, so the given surface stays as it was. For 512 x 512 the openings cover 64 to
// 191 and 320 to 447 both ways, with frames 12 pixels wide around them. The frame width comes from
// w alone, so h must be at least about a fifth of w to keep the frames inside the picture.
Image WithWindows(const Image& surface) {
    Image out = surface;
    const int w = out.width, h = out.height;
    // Two openings, well inside the tile so the wrap seam stays solid wall.
    const int windows[2][4] = {{w / 8, h / 8, w * 3 / 8, h * 3 / 8}, {w * 5 / 8, h * 5 / 8, w * 7 / 8, h * 7 / 8}};
    const int frame = w / 40;
    for (const auto& r : windows) {
        for (int y = r[1] - frame; y < r[3] + frame; ++y) {
            for (int x = r[0] - frame; x < r[2] + frame; ++x) {
                bool inside = x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
                if (inside) {
                    uint8_t* p = out.At(x, y);
                    // Clears alpha along with the colour, which makes the opening fully
                    // transparent.
                    p[0] = p[1] = p[2] = p[3] = 0;
                } else {
                    // A metal frame, lit on its upper-left half.
                    bool lit = (x < r[0]) || (y < r[1]);
                    // Corners shared by a lit and a dark side count as lit, since either test is
                    // enough.
                    out.Set(x, y, lit ? Color{0.55f, 0.56f, 0.58f, 1} : Color{0.22f, 0.22f, 0.24f, 1});
                }
            }
        }
    }
    return out;
}

}  // namespace orbix::mediagen

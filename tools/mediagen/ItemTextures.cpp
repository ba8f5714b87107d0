/*
 * Generates the surfaces of the boss room, the exit wall, the pickups and the enemy ships. Each
 * texture computes colour, height and sometimes glow for every point (u, v) from noise, cell
 * patterns and simple formulas, then bakes the grid into a picture. The two ships share one
 * plating routine and supply only their paint scheme. Seeds are fixed numbers, and changing one
 * reshuffles that texture's pattern.
 */
#include "ItemTextures.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

namespace {
// Hull plating: panels of varied sizes with seams, tinted by a function of (u, v).
template <class Tint> Image HullPanels(int size, int panels, uint32_t seed, Tint tint) {
    SurfaceGrid g(size);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        CellSample s = Cellular(u, v, panels, seed, 0.0f);
        float fu = Fract(u * panels), fv = Fract(v * panels);
        // Multiplying by size / panels turns the distance into pixels, so seams keep their width
        // whatever the panel count. At 512 pixels and 6 panels, 0.01 of a panel is 0.85 pixels and
        // falls inside the dark line below.
        float seam = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * size / panels;
        float n = Fbm(u, v, 8, 4, seed + 1);
        Color base = tint(u, v);
        c.albedo = Scale(base, (0.85f + 0.15f * ((s.id & 255) / 255.0f)) * (0.92f + 0.1f * n));
        c.height = Smooth(0, 3, seam) * 0.4f + 0.05f * n;
        // This replaces the shaded colour rather than darkening it further, so seams look equally
        // dark on every panel.
        if (seam < 1.2f) c.albedo = Scale(base, 0.3f);
    });
    return g.Bake(6);
}

Color Gold(float t) {
    return Ramp({{0.45f, 0.28f, 0.05f, 1}, {0.85f, 0.65f, 0.15f, 1}, {1.0f, 0.92f, 0.55f, 1}}, t);
}
} // namespace

Image BossRoomTexture() {
    SurfaceGrid g(512);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        // Hexagonal armour cells with a red glow in the seams.
        CellSample s = Cellular(u, v, 10, 201, 0.3f);
        // The distances to the nearest and second nearest cell points are equal on a boundary, so
        // their difference is zero there and grows inwards. The seam is thus 1 on the boundary and
        // about 0.08 at a difference of 0.1.
        float border = s.f2 - s.f1;
        float n = Fbm(u, v, 8, 4, 202);
        float seam = std::exp(-border * 25);
        c.albedo =
            Mix(Scale(Color{0.22f, 0.20f, 0.24f, 1}, 0.85f + 0.2f * n), Color{1.0f, 0.15f, 0.05f, 1}, seam);
        c.glow = seam;
        c.height = Smooth(0, 0.2f, border) * 0.6f + 0.1f * n;
    });
    return g.Bake(10);
}

Image WeaponTexture() {
    SurfaceGrid g(256);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        // Adding u and v makes the stripes diagonal. At (0.1, 0.45) the sum times 8 is 4.4, whose
        // fraction 0.4 selects yellow; the stripes show only within the band.
        float stripe = Fract((u + v) * 8) < 0.5f ? 1.0f : 0.0f;
        float n = Fbm(u, v, 8, 4, 211);
        bool band = v > 0.4f && v < 0.6f;
        Color metal = Scale(Color{0.30f, 0.32f, 0.36f, 1}, 0.9f + 0.2f * n);
        Color hazard = stripe > 0 ? Color{0.95f, 0.75f, 0.05f, 1} : Color{0.08f, 0.08f, 0.08f, 1};
        c.albedo = band ? hazard : metal;
        c.height = band ? 0.3f : 0.1f * n;
    });
    return g.Bake(6);
}

Image DamagedWallTexture() {
    SurfaceGrid g(512);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 6, 6, 221);
        CellSample crack = Cellular(u, v, 6, 222, 0.9f);
        float crackLine = std::exp(-(crack.f2 - crack.f1) * 40);
        // Smooth gets its edges from high to low, so the scorch is strongest in the middle and
        // fades outwards; the noise added to the distance makes its outline ragged.
        float scorch = Smooth(0.55f, 0.0f, std::hypot(u - 0.5f, v - 0.5f) + 0.15f * n);
        Color wall = Scale(Color{0.55f, 0.52f, 0.48f, 1}, 0.85f + 0.2f * n);
        // Cracks are applied after the scorch and keep 30 percent of the colour at their centre,
        // so they remain visible on burnt areas.
        c.albedo = Scale(Mix(wall, Color{0.08f, 0.06f, 0.05f, 1}, scorch * 0.8f), 1 - 0.7f * crackLine);
        c.height = 0.2f * n - 0.8f * crackLine;
    });
    return g.Bake(10);
}

Image CoinTexture() {
    SurfaceGrid g(256);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float x = u - 0.5f, y = v - 0.5f;
        // Doubling makes r equal 1 at the middle of each side of the texture; the corners reach
        // about 1.41 and get the milled pattern too.
        float r = std::hypot(x, y) * 2;
        float angle = std::atan2(y, x);
        // A raised rim, a five-pointed star in the middle, a milled edge.
        float starR = 0.45f * (0.55f + 0.45f * std::cos(5 * angle) * 0.5f + 0.225f);
        // The star's outline swings between 0.45 at its five points and about 0.25 in the notches.
        bool star = r < starR;
        bool rim = r > 0.78f && r < 0.9f;
        float milled = r > 0.9f ? 0.5f + 0.5f * std::sin(angle * 90) : 0;
        float h = (rim ? 0.8f : 0.3f) + (star ? 0.5f : 0) + 0.2f * milled;
        // Height also drives the colour, so raised parts are paler: before noise, the flat face at
        // 0.3 gives 0.57 and the rim at 0.8 gives 0.77.
        c.albedo = Gold(0.45f + 0.4f * h + 0.1f * Fbm(u, v, 16, 2, 231));
        c.height = h;
    });
    return g.Bake(12);
}

Image GemTexture() {
    SurfaceGrid g(256);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        // Facets: flat cells, each reflecting a different brightness.
        CellSample s = Cellular(u, v, 5, 241, 0.9f);
        // The low byte of the cell's id gives one brightness for the whole facet, while the
        // sparkle is centred on the cell's point.
        float facet = (s.id & 255) / 255.0f;
        float sparkle = std::exp(-s.f1 * 12) * 0.5f;
        c.albedo = Ramp({{0.05f, 0.05f, 0.35f, 1}, {0.25f, 0.35f, 0.95f, 1}, {0.85f, 0.9f, 1.0f, 1}},
                        facet * 0.8f + sparkle);
        c.glow = 0.4f;
        c.height = -s.f1 * 0.4f;
    });
    return g.Bake(4);
}

Image HeartTexture() {
    SurfaceGrid g(256);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 4, 3, 251);
        // The highlight sits up and left of the middle and drops to about a third at a distance of
        // 0.2.
        float shine = std::exp(-std::pow(std::hypot(u - 0.35f, v - 0.3f) * 5, 2.0f));
        c.albedo =
            Mix(Scale(Color{0.85f, 0.08f, 0.12f, 1}, 0.9f + 0.1f * n), Color{1, 0.8f, 0.8f, 1}, shine * 0.7f);
        c.glow = 0.3f;
        c.height = 0.05f * n;
    });
    return g.Bake(4);
}

Image ShieldTexture() {
    SurfaceGrid g(256);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        CellSample s = Cellular(u, v, 6, 261, 0.2f);
        // The lines use the same boundary measure as the boss room's seams but are raised instead
        // of sunk.
        float line = std::exp(-(s.f2 - s.f1) * 20);
        c.albedo = Mix(Color{0.10f, 0.30f, 0.85f, 1}, Color{0.7f, 0.95f, 1.0f, 1}, line);
        c.glow = 0.5f + 0.5f * line;
        c.height = line * 0.3f;
    });
    return g.Bake(4);
}

Image BossDropTexture() {
    SurfaceGrid g(256);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        // Six whole sine periods fit the height, and noise shifts their phase to bend the bands.
        // The fourth power used below narrows the bright part: 0.5 becomes 0.06.
        float bands = 0.5f + 0.5f * std::sin(v * 6.2831853f * 6 + 3 * Fbm(u, v, 4, 3, 271));
        c.albedo = Mix(Color{0.35f, 0.05f, 0.45f, 1}, Color{0.4f, 1.0f, 0.5f, 1}, std::pow(bands, 4.0f));
        c.glow = std::pow(bands, 4.0f);
        c.height = bands * 0.3f;
    });
    return g.Bake(6);
}

Image EnemyShipTexture() {
    return HullPanels(512, 6, 281, [](float u, float v) {
        // The painted stripe covers v from 0.46 to 0.54, about 41 of the 512 rows.
        bool marking = std::abs(v - 0.5f) < 0.04f;
        return marking ? Color{0.8f, 0.2f, 0.1f, 1}
                       : Mix(Color{0.35f, 0.40f, 0.35f, 1}, Color{0.45f, 0.48f, 0.42f, 1}, u);
    });
}

Image WaspHunterTexture() {
    return HullPanels(512, 4, 291, [](float, float v) {
        // Six stripe pairs, each 45 percent black: v = 0.05 gives 0.3 and is black, v = 0.1 gives
        // 0.6 and is yellow.
        bool black = Fract(v * 6) < 0.45f;
        return black ? Color{0.08f, 0.08f, 0.06f, 1} : Color{0.95f, 0.75f, 0.08f, 1};
    });
}

} // namespace orbix::mediagen

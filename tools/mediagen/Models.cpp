/*
 * Assembles the game's models from the shapes in MeshShapes. Pipe pieces sample a centre line into
 * sections and pass them to Tube. The other models are mostly simple solids appended to one mesh
 * without being merged, so parts are sunk into each other to hide the joints. Parts built along +Z
 * are turned by Oriented or moved by Translate before they are appended.
 */
#include "Models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MeshShapes.h"

namespace orbix::mediagen {

namespace {
constexpr float kPi = 3.14159265f;
// Shared by all pipe pieces, the boss room included, so that their round openings have the same
// number of corners.
constexpr int kPipeSegments = 32;

// A straight pipe along -X whose inner radius follows `radius(distance)`.
Mesh StraightAlongMinusX(float length, int steps, float tilesAlong, float (*radius)(float, float)) {
    std::vector<TubeSection> sections;
    for (int i = 0; i <= steps; ++i) {
        float s = length * i / steps;
        float ds = length / steps * 0.5f;
        // Measures the slope half a step to either side. At the ends this asks for a radius
        // slightly before 0 and beyond length, so the radius function must accept such distances.
        float slope = (radius(s + ds, length) - radius(s - ds, length)) / (2 * ds);
        sections.push_back({{-s, 0, 0}, {-1, 0, 0}, radius(s, length), slope, s});
    }
    return Tube(sections, kPipeSegments, kPipeWall, tilesAlong, 2);
}

// The radius is constant; the unused parameters match the function pointer that
// StraightAlongMinusX takes.
float PipeRadius(float, float) {
    return kPipeInnerRadius;
}

// Pipe-sized mouths at both ends, flaring smoothly into the chamber.
float BossRoomRadius(float s, float length) {
    float fromEnd = std::min(s, length - s);
    // The radius stays pipe-sized for 60 units from either end and is full at 260. At 160 units t
    // is 0.5, halfway between the two. The clamp also covers the negative distances that the slope
    // sampling asks for.
    float t = std::clamp((fromEnd - 60) / 200, 0.0f, 1.0f);
    // Eases the flare in and out: t = 0.25 becomes about 0.16. The slope is zero at both ends of
    // the flare, so the wall joins the straight parts without a crease.
    t = t * t * (3 - 2 * t);
    return kPipeInnerRadius + (kBossRoomInnerRadius - kPipeInnerRadius) * t;
}

std::vector<float> HeartOutline(float scale) {
    std::vector<float> out;
    for (int i = 0; i < 48; ++i) {
        // The loop stops before the start point would repeat, because Extrude closes the outline
        // itself. Point 0 is the notch at (0, 5) and point 24 the tip at (0, -17), before scaling.
        float t = 2 * kPi * i / 48;
        out.push_back(scale * 16 * std::pow(std::sin(t), 3.0f));
        out.push_back(scale *
                      (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)));
    }
    return out;
}

std::vector<float> ShieldOutline() {
    std::vector<float> out = {-8, 9, 0, 10, 8, 9};
    // Starts at 1 because 0 would repeat the corner (8, 9). Halfway, at i = 6, the point is about
    // (5.7, -4.5). The tip is added by hand after the loop.
    for (int i = 1; i < 12; ++i) { // right side curving to the point
        float t = i / 12.0f;
        out.push_back(8 * std::cos(t * kPi / 2));
        out.push_back(9 - 18 * std::sin(t * kPi / 2) - t * 1.5f);
    }
    out.push_back(0);
    out.push_back(-11);
    // The left side mirrors the right one and counts down, so the outline climbs from the tip back
    // to its first point.
    for (int i = 11; i >= 1; --i) {
        float t = i / 12.0f;
        out.push_back(-8 * std::cos(t * kPi / 2));
        out.push_back(9 - 18 * std::sin(t * kPi / 2) - t * 1.5f);
    }
    return out;
}

Mesh Ellipsoid(Vec3 radii, Vec3 at) {
    Mesh m = Sphere(1, 16, 24);
    // Scaling comes before moving because it works about the origin and would stretch the offset
    // too. The sphere has radius 1, so the radii are the scale factors, and none may be zero.
    m.Scale(radii);
    m.Translate(at);
    return m;
}
} // namespace

Mesh CornerPipe() {
    std::vector<TubeSection> sections;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        float a = kPi / 2 * i / steps;
        // A quarter circle around (kPipeStep, 0, 0): it starts at the origin heading along +Z and
        // ends at (kPipeStep, 0, kPipeStep) heading along +X. Radius times angle gives the
        // distance travelled.
        sections.push_back({{kPipeStep - kPipeStep * std::cos(a), 0, kPipeStep * std::sin(a)},
                            {std::sin(a), 0, std::cos(a)},
                            kPipeInnerRadius,
                            0,
                            kPipeStep * a});
    }
    return Tube(sections, kPipeSegments, kPipeWall, 2, 2);
}

Mesh StraightPipe() {
    return StraightAlongMinusX(kPipeStep, 4, 1, PipeRadius);
}

Mesh LongStraightPipe() {
    // Three times the length, steps and tiles of StraightPipe, so ring spacing and texture scale
    // stay the same.
    return StraightAlongMinusX(3 * kPipeStep, 12, 3, PipeRadius);
}

Mesh BossRoom() {
    // Takes 10 steps per kPipeStep, against 4 in the straight pipes, to follow the flaring wall.
    return StraightAlongMinusX(6 * kPipeStep, 60, 6, BossRoomRadius);
}

Mesh ExitBlocker() {
    // One face looking along +Z, unscaled in the game: it stops a ship backing out of a piece
    // but lets one flying on through from behind. 250 x 250 covers the pipe's world inner
    // radius (105) with a margin.
    Mesh plate;
    const Vec3 n{0, 0, 1};
    // V is 1 at the bottom and 0 at the top, as in Extrude.
    uint32_t a = plate.Add({{-125, -125, 0}, n, 0, 1});
    uint32_t b = plate.Add({{125, -125, 0}, n, 1, 1});
    uint32_t c = plate.Add({{125, 125, 0}, n, 1, 0});
    uint32_t d = plate.Add({{-125, 125, 0}, n, 0, 0});
    plate.Quad(a, b, c, d);
    return plate;
}

Mesh Blocker() {
    // 280 x 0.8 = 224 world units: spans the 210-unit inner diameter.
    Mesh bar = Box({-7, -7, -140}, {7, 7, 140});
    bar.Append(Ellipsoid({14, 14, 14}, {0, 0, 0}));
    return bar;
}

Mesh Mine() {
    Mesh mine = Sphere(7, 16, 24);
    const Vec3 directions[] = {{1, 0, 0},  {-1, 0, 0},  {0, 1, 0},   {0, -1, 0},  {0, 0, 1},
                               {0, 0, -1}, {1, 1, 1},   {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                               {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
    // Six spikes along the axes and eight along the diagonals. Their bases sit 6.5 from the
    // centre, inside the sphere of radius 7, and the tips reach 10.5.
    for (Vec3 d : directions)
        mine.Append(Oriented(Cylinder(1.6f, 0.0f, 4.0f, 10), d, Normalised(d) * 6.5f));
    return mine;
}

Mesh Coin() {
    Mesh coin = Cylinder(7, 7, 2, 32);
    // Centres the coin's thickness on the origin, from z = -1 to 1.
    coin.Translate({0, 0, -1});
    return coin;
}

Mesh Gem() {
    // An eight-faceted double pyramid standing on its point.
    Mesh gem = Oriented(Cylinder(12, 0, 9, 8), {0, 1, 0}, {0, 0, 0});
    // The upper part is 9 high and the lower one 15. Both have the same radius and eight sides, so
    // their corners meet at y = 0.
    gem.Append(Oriented(Cylinder(12, 0, 15, 8), {0, -1, 0}, {0, 0, 0}));
    return gem;
}

Mesh Heart() {
    // At this scale the heart is about 17.6 units wide, from 2 x 16 x 0.55.
    return Extrude(HeartOutline(0.55f), 5);
}

Mesh ShieldPickup() {
    return Extrude(ShieldOutline(), 3);
}

Mesh WeaponPickup() {
    Mesh gun = Box({-3, -2.5f, -8}, {3, 2.5f, 6});
    Mesh barrel = Cylinder(1.6f, 1.4f, 10, 16);
    // The barrel starts at the body's front face, z = 6, and ends at 16.
    barrel.Translate({0, 0.5f, 6});
    gun.Append(barrel);
    gun.Append(Box({-1.5f, -9, -7}, {1.5f, -2.5f, -3}));
    return gun;
}

Mesh BossDrop() {
    Mesh bomb = Ellipsoid({7, 7, 11}, {0, 0, 0});
    for (int i = 0; i < 4; ++i) {
        Mesh fin = Box({-0.6f, 0, -14}, {0.6f, 10, -6});
        // The fin is built pointing up from the axis and turned about Z in quarter turns: at i = 1
        // its tip goes from (0, 10) to (-10, 0). Normals take the same rotation.
        float a = kPi / 2 * i;
        fin.Transform(
            [&](Vec3 p) {
                return Vec3{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a),
                            p.z};
            },
            [&](Vec3 n) {
                return Vec3{n.x * std::cos(a) - n.y * std::sin(a), n.x * std::sin(a) + n.y * std::cos(a),
                            n.z};
            });
        bomb.Append(fin);
    }
    return bomb;
}

Mesh EnemyShip() {
    Mesh ship = Ellipsoid({2, 1.4f, 5.2f}, {0, 0, 0});
    ship.Append(Ellipsoid({1.1f, 0.9f, 1.8f}, {0, 1.0f, 1.4f})); // cockpit
    ship.Append(Box({-6, -0.25f, -3}, {6, 0.25f, 0.5f}));        // wings
    // Runs for -1 and 1 only; multiplying x by side mirrors the parts.
    for (int side = -1; side <= 1; side += 2) {
        ship.Append(Oriented(Cylinder(0.9f, 0.6f, 4, 12), {0, 0, -1}, {side * 5.5f, 0, 0}));  // engines
        ship.Append(Box({side * 6.0f - 0.2f, -0.2f, -3}, {side * 6.0f + 0.2f, 2.2f, -0.5f})); // fins
    }
    return ship;
}

Mesh WaspHunter() {
    // Along Z the head spans 41 to 69, the thorax -6 to 46 and the abdomen -82 to 6, so neighbours
    // overlap. The stinger starts at -78, inside the abdomen. Moving one part means checking these
    // overlaps.
    Mesh wasp = Ellipsoid({14, 12, 14}, {0, 0, 55});                             // head
    wasp.Append(Ellipsoid({20, 16, 26}, {0, 0, 20}));                            // thorax
    wasp.Append(Ellipsoid({20, 17, 44}, {0, -4, -38}));                          // striped abdomen
    wasp.Append(Oriented(Cylinder(6, 0, 26, 16), {0, -0.2f, -1}, {0, -6, -78})); // stinger
    for (int side = -1; side <= 1; side += 2) {
        wasp.Append(Ellipsoid({42, 1.5f, 13}, {side * 44.0f, 14, 18})); // wings
        wasp.Append(Ellipsoid({8, 8, 8}, {side * 9.0f, 5, 63}));        // eyes
        // Side also enters the direction, so the mandibles spread outwards on both sides, as the
        // legs do.
        wasp.Append(Oriented(Cylinder(2.5f, 0.5f, 22, 10), {side * 0.3f, -0.2f, 1},
                             {side * 6.0f, -6, 62})); // mandibles
        wasp.Append(
            Oriented(Cylinder(2, 1, 30, 10), {side * 1.0f, -1.2f, 0.3f}, {side * 14.0f, -10, 18})); // legs
    }
    return wasp;
}

} // namespace orbix::mediagen

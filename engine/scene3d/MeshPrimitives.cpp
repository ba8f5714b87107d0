/*
 * Generates the vertices of boxes, spheres, capsules, cones, cylinders, planes and a screen quad.
 * Most shapes feed a VertexWriter one vertex at a time, and its Make moves the collected arrays
 * into a new geometry. Box, sphere and capsule are indexed; the others list three vertices per
 * triangle. Sphere and capsule share RingMesh, while cone and cylinder share the angles and cap
 * coordinates of Rim. The result has no GPU buffers until the caller runs Finalise.
 */
#include "scene3d/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace orbix {

namespace {

// Builds the three standard attributes vertex by vertex.
struct VertexWriter {
    std::vector<float> positions, normals, uvs;

    void Add(Vec3 p, Vec3 n, float u, float v) {
        positions.insert(positions.end(), {p.x, p.y, p.z});
        normals.insert(normals.end(), {n.x, n.y, n.z});
        uvs.insert(uvs.end(), {u, v});
    }

    std::shared_ptr<MeshGeometry> Make(std::vector<uint32_t> indices = {}) {
        auto g = std::make_shared<MeshGeometry>();
        // Has to be read before positions is moved out below; afterwards the writer is spent.
        g->vertexCount = static_cast<uint32_t>(positions.size() / 3);
        g->AddFloatAttribute("position", 3, std::move(positions));
        g->AddFloatAttribute("normal", 3, std::move(normals));
        g->AddFloatAttribute("uv", 2, std::move(uvs));
        g->indices = std::move(indices);
        return g;
    }
};

// The sphere's rings and columns; `placeY` may move each ring (the capsule's halves).
template <class PlaceY>
std::shared_ptr<MeshGeometry> RingMesh(float radius, int rows, int columns, PlaceY placeY) {
    // Makes (rows + 1) × (columns + 1) vertices. The last column repeats the first one's place
    // with u = 1 instead of 0, so the texture does not run backwards across the seam.
    VertexWriter w;
    for (int i = 0; i <= rows; ++i) {
        const float theta = static_cast<float>(i) * kPi / static_cast<float>(rows);
        // Each pole vertex serves one triangle, so its u is moved to the middle of that column:
        // with 16 columns the shift is 1/32, halfway between j/16 and (j + 1)/16.
        const float poleShift = (i == 0 || i == rows) ? 0.5f / static_cast<float>(columns) : 0.0f;
        for (int j = 0; j <= columns; ++j) {
            const float phi = -static_cast<float>(j) * 2.0f * kPi / static_cast<float>(columns);
            // The unit direction is the normal: valid even when the radius is 0.
            const Vec3 n{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
            const Vec3 p{radius * n.x, placeY(radius * n.y), radius * n.z};
            w.Add(p, n, static_cast<float>(j) / static_cast<float>(columns) + poleShift,
                  static_cast<float>(i) / static_cast<float>(rows));
        }
    }
    std::vector<uint32_t> idx;
    const auto at = [columns](int i, int j) { return static_cast<uint32_t>(i * (columns + 1) + j); };
    // At the poles a quad would collapse to a line on one side, so the first and last bands get
    // one triangle per column and the bands between get two. In all that is 2 × columns × (rows −
    // 1) triangles; 2 rows and 3 columns give 6 and skip the middle loop.
    for (int j = 0; j < columns; ++j)
        idx.insert(idx.end(), {at(0, j), at(1, j), at(1, j + 1)});
    for (int i = 1; i <= rows - 2; ++i) {
        for (int j = 0; j < columns; ++j) {
            idx.insert(idx.end(),
                       {at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
        }
    }
    for (int j = 0; j < columns; ++j)
        idx.insert(idx.end(), {at(rows - 1, j), at(rows, j), at(rows - 1, j + 1)});
    return w.Make(std::move(idx));
}

// Rim angles: boundary k at −k·g, the last boundary exactly the first again.
struct Rim {
    int segments;
    // Returning 0 for the last boundary matters because the sine of a float −2π is not exactly 0,
    // and the closing edge would miss the first by a hair.
    float Angle(int k) const { return k == segments ? 0.0f : -static_cast<float>(k) * 2.0f * kPi / segments; }
    static Vec3 Point(float r, float phi, float y) { return {r * std::sin(phi), y, r * std::cos(phi)}; }
    // CapU and CapV lay the cap's unit circle into the 0..1 texture square around (0.5, 0.5); an
    // angle of −π/2 gives (0, 0.5).
    static float CapU(float phi) { return 0.5f + 0.5f * std::sin(phi); }
    static float CapV(float phi) { return 0.5f + 0.5f * std::cos(phi); }
};

// Expects three floats per vertex. Pure rotation keeps lengths, so the same turn serves positions
// and normals.
void RotateAttribute(MeshAttribute* a, const Quat& q) {
    if (!a) return;
    for (size_t i = 0; i + 2 < a->floats.size(); i += 3) {
        const Vec3 v = QuatRotateVector(q, {a->floats[i], a->floats[i + 1], a->floats[i + 2]});
        a->floats[i] = v.x, a->floats[i + 1] = v.y, a->floats[i + 2] = v.z;
    }
}

} // namespace

std::shared_ptr<MeshGeometry> MakeBoxGeometry(float width, float height, float depth) {
    const float a = width / 2, b = height / 2, c = depth / 2;
    // Each row holds four corners and then the face normal. The corners run top left, bottom left,
    // top right, bottom right as seen from outside, matching the uv table and the index pattern 0
    // 1 2, 2 1 3; face 2 thus uses 8 9 10, 10 9 11. Corners are not shared between faces, since
    // each face needs its own normal.
    const Vec3 faces[6][5] = {
        {{-a, b, -c}, {-a, -b, -c}, {a, b, -c}, {a, -b, -c}, {0, 0, -1}},
        {{a, b, -c}, {a, -b, -c}, {a, b, c}, {a, -b, c}, {1, 0, 0}},
        {{-a, b, c}, {-a, b, -c}, {a, b, c}, {a, b, -c}, {0, 1, 0}},
        {{a, b, c}, {a, -b, c}, {-a, b, c}, {-a, -b, c}, {0, 0, 1}},
        {{-a, b, c}, {-a, -b, c}, {-a, b, -c}, {-a, -b, -c}, {-1, 0, 0}},
        {{-a, -b, -c}, {-a, -b, c}, {a, -b, -c}, {a, -b, c}, {0, -1, 0}},
    };
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    VertexWriter w;
    std::vector<uint32_t> idx;
    for (uint32_t f = 0; f < 6; ++f) {
        for (int k = 0; k < 4; ++k)
            w.Add(faces[f][k], faces[f][4], uv[k][0], uv[k][1]);
        const uint32_t n = 4 * f;
        idx.insert(idx.end(), {n, n + 1, n + 2, n + 2, n + 1, n + 3});
    }
    return w.Make(std::move(idx));
}

std::shared_ptr<MeshGeometry> MakeSphereGeometry(float diameter, int rows, int columns) {
    // Fewer than 2 rows would leave no ring between the poles, and fewer than 3 columns would
    // enclose no volume.
    return RingMesh(diameter / 2, std::max(rows, 2), std::max(columns, 3), [](float y) { return y; });
}

std::shared_ptr<MeshGeometry> MakeCapsuleGeometry(float diameter, float height, int axis) {
    // Moves the two halves of a sphere apart. Diameter 1 and height 2 give a shift of 0.5, so the
    // top pole goes from 0.5 to 1 and the total is 2. With 11 rows no ring lies on the equator, so
    // the band between rings 5 and 6 stretches into the straight wall. A height below the diameter
    // makes the shift negative and pushes the halves into each other.
    const float shift = (height - diameter) / 2;
    auto g = RingMesh(diameter / 2, 11, 16, [shift](float y) { return y > 0 ? y + shift : y - shift; });
    // The capsule is built upright; any axis other than 0 or 2 leaves it along y.
    if (axis == 0 || axis == 2) {
        const Quat turn = axis == 0 ? QuatFromEuler(0, 0, 90) : QuatFromEuler(90, 0, 0);
        RotateAttribute(g->Find(kAttribPosition), turn);
        RotateAttribute(g->Find(kAttribNormal), turn);
    }
    return g;
}

std::shared_ptr<MeshGeometry> MakeConeGeometry(float height, float diameter, int segments) {
    const float r = std::fabs(diameter) / 2, h = height / 2;
    const int n = std::max(segments, 3);
    const Rim rim{n};
    // Normals come out unit length and, for a negative height, inward; a flat cone (height 0)
    // faces straight up instead of dividing by zero.
    const float flip = height < 0 ? -1.0f : 1.0f;
    auto sideNormal = [&](float phi) {
        if (height == 0.0f) return Vec3{0, 1, 0};
        // The slope r / height tilts the normal upwards: radius 1 and height 2 give (0, 0.5, 1) at
        // angle 0, about (0, 0.447, 0.894) once normalised.
        return Normalized(Vec3{std::sin(phi), r / height, std::cos(phi)}) * flip;
    };
    VertexWriter w;
    for (int k = 0; k < n; ++k) {
        const float a0 = rim.Angle(k), a1 = rim.Angle(k + 1);
        w.Add({0, h, 0}, Vec3{0, 1, 0} * flip, 0.5f, 0.5f);
        w.Add(Rim::Point(r, a0, -h), sideNormal(a0), Rim::CapU(a0), Rim::CapV(a0));
        w.Add(Rim::Point(r, a1, -h), sideNormal(a1), Rim::CapU(a1), Rim::CapV(a1));
    }
    // The base lists its centre second, not first as the side lists its apex, which reverses the
    // winding so that it faces down. Its normal needs no flip: with a negative height the base
    // lies on top, and down already points inward.
    for (int k = 0; k < n; ++k) {
        const float a0 = rim.Angle(k), a1 = rim.Angle(k + 1);
        w.Add(Rim::Point(r, a0, -h), {0, -1, 0}, Rim::CapU(a0), Rim::CapV(a0));
        w.Add({0, -h, 0}, {0, -1, 0}, 0.5f, 0.5f);
        w.Add(Rim::Point(r, a1, -h), {0, -1, 0}, Rim::CapU(a1), Rim::CapV(a1));
    }
    return w.Make();
}

std::shared_ptr<MeshGeometry> MakeCylinderGeometry(float height, float diameter, int segments) {
    const float r = std::fabs(diameter) / 2, h = height / 2;
    const float s = height > 0 ? 1.0f : -1.0f;
    const int n = std::max(segments, 3);
    const Rim rim{n};
    const float flip = height < 0 ? -1.0f : 1.0f;
    VertexWriter w;
    for (int k = 0; k < n; ++k) {
        const float a0 = rim.Angle(k), a1 = rim.Angle(k + 1);
        // For a negative height s and flip cancel (−1 × −1 = 1), so the cap normals are the same
        // as for a positive one.
        const Vec3 up = Vec3{0, s, 0} * flip;
        w.Add({0, h, 0}, up, 0.5f, 0.5f);
        w.Add(Rim::Point(r, a0, h), up, Rim::CapU(a0), Rim::CapV(a0));
        w.Add(Rim::Point(r, a1, h), up, Rim::CapU(a1), Rim::CapV(a1));
    }
    for (int k = 0; k < n; ++k) {
        const float a0 = rim.Angle(k), a1 = rim.Angle(k + 1);
        // The last segment ends at u = 1 although its angle is back at 0, so the texture wraps
        // once around without a jump.
        const float u0 = static_cast<float>(k) / n, u1 = static_cast<float>(k + 1) / n;
        const Vec3 n0 = Vec3{std::sin(a0), 0, std::cos(a0)} * flip,
                   n1 = Vec3{std::sin(a1), 0, std::cos(a1)} * flip;
        w.Add(Rim::Point(r, a0, h), n0, u0, 0);
        w.Add(Rim::Point(r, a0, -h), n0, u0, 1);
        w.Add(Rim::Point(r, a1, -h), n1, u1, 1);
        w.Add(Rim::Point(r, a0, h), n0, u0, 0);
        w.Add(Rim::Point(r, a1, -h), n1, u1, 1);
        w.Add(Rim::Point(r, a1, h), n1, u1, 0);
    }
    for (int k = 0; k < n; ++k) {
        const float a0 = rim.Angle(k), a1 = rim.Angle(k + 1);
        const Vec3 down = Vec3{0, -s, 0} * flip;
        w.Add(Rim::Point(r, a0, -h), down, Rim::CapU(a0), Rim::CapV(a0));
        w.Add({0, -h, 0}, down, 0.5f, 0.5f);
        w.Add(Rim::Point(r, a1, -h), down, Rim::CapU(a1), Rim::CapV(a1));
    }
    return w.Make();
}

std::shared_ptr<MeshGeometry> MakePlaneGeometry(float width, float height) {
    const float a = width / 2, b = height / 2;
    VertexWriter w;
    const float front[6][2] = {{-a, b}, {-a, -b}, {a, b}, {a, b}, {-a, -b}, {a, -b}};
    const float back[6][2] = {{a, b}, {a, -b}, {-a, b}, {-a, b}, {a, -b}, {-a, -b}};
    // The back is mirrored so that an image also reads the right way round from behind: its left
    // edge there is x = a, where t = 1 becomes u = 0. A zero width would divide 0 by 0, so u is
    // fixed at 0.5.
    auto u = [a](float x, bool mirrored) {
        const float t = a == 0.0f ? 0.5f : (x + a) / (2 * a);
        return mirrored ? 1.0f - t : t;
    };
    auto v = [b](float y) { return b == 0.0f ? 0.5f : (b - y) / (2 * b); };
    for (const auto& p : front)
        w.Add({p[0], p[1], 0}, {0, 0, -1}, u(p[0], false), v(p[1]));
    for (const auto& p : back)
        w.Add({p[0], p[1], 0}, {0, 0, 1}, u(p[0], true), v(p[1]));
    return w.Make();
}

std::shared_ptr<MeshGeometry> MakeScreenQuadGeometry() {
    auto g = std::make_shared<MeshGeometry>();
    // Must match the 18 floats below, three for each corner of the two triangles.
    g->vertexCount = 6;
    g->AddFloatAttribute("position", 3, {-1, 1, 0, -1, -1, 0, 1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0});
    return g;
}

} // namespace orbix

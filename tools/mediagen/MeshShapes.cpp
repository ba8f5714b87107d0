/*
 * Builds the basic solids and tubes from which the models are assembled. The builders give their
 * vertices normals that point out of the solid, or towards the axis on a tube's inner wall, and
 * leave the winding to Mesh::Triangle. Corners passed to Quad therefore only have to follow one
 * another round the face. Round shapes repeat their first vertex at the end of a ring so that the
 * texture can run from 0 to its full value, which makes a ring segments + 1 vertices long. The
 * index arithmetic depends on that length.
 */
#include "MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace orbix::mediagen {

namespace {
constexpr float kTau = 6.2831853f;

// One ring of vertices around a section at offset `extra` from the inner radius.
void Ring(Mesh& mesh, const TubeSection& s, int segments, float extra, bool inner, float u,
          float tilesAround) {
    const Vec3 up{0, 1, 0};
    // The tangent must not be vertical: the cross product would be zero, side would fall back to
    // up, and the ring would collapse into a line. Centre lines in the XZ plane avoid this.
    Vec3 side = Normalised(Cross(s.tangent, up));
    for (int i = 0; i <= segments; ++i) {
        float a = kTau * i / segments;
        Vec3 radial = side * std::cos(a) + up * std::sin(a);
        // Where the radius grows along the tube, the outer normal leans back against the direction
        // of travel. With a slope of 1 it tilts by 45 degrees.
        Vec3 outward = Normalised(radial - s.tangent * s.radiusSlope);
        mesh.Add({s.centre + radial * (s.radius + extra), inner ? outward * -1 : outward, u,
                  tilesAround * static_cast<float>(i) / segments});
    }
}

// Here a and b are the first vertices of two rings. Reading i + 1 needs no wrap-around, because
// the ring ends with a copy of its first vertex.
void Stitch(Mesh& mesh, uint32_t a, uint32_t b, int segments) {
    for (int i = 0; i < segments; ++i)
        mesh.Quad(a + i, a + i + 1, b + i + 1, b + i);
}

// Flat annulus closing the wall at one end.
void Rim(Mesh& mesh, const TubeSection& s, int segments, float wall, float direction) {
    Mesh rim;
    TubeSection flat = s;
    flat.radiusSlope = 0;
    Ring(rim, flat, segments, 0, false, 0, 1);
    Ring(rim, flat, segments, wall, false, 1, 1);
    // The radial normals from Ring are replaced by one along the tube, so Triangle turns the
    // annulus to face out of the end. Building it in a mesh of its own keeps this loop off the
    // tube's wall vertices.
    for (Vertex& v : rim.vertices)
        v.normal = s.tangent * direction;
    Stitch(rim, 0, segments + 1, segments);
    mesh.Append(rim);
}
} // namespace

Mesh Tube(const std::vector<TubeSection>& sections, int segments, float wall, float tilesAlong,
          float tilesAround) {
    Mesh mesh;
    // There must be at least one section, and the last distance must not be zero, since texture U
    // is divided by it.
    float total = sections.back().distance;
    for (int side = 0; side < 2; ++side) {
        bool inner = side == 0;
        // The outer surface starts after all inner rings. With 2 sections and 32 segments a ring
        // has 33 vertices, so the inner surface fills 0 to 65 and the outer one starts at 66.
        uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (const TubeSection& s : sections)
            Ring(mesh, s, segments, inner ? 0 : wall, inner, tilesAlong * s.distance / total, tilesAround);
        for (size_t k = 0; k + 1 < sections.size(); ++k)
            Stitch(mesh, first + static_cast<uint32_t>(k * (segments + 1)),
                   first + static_cast<uint32_t>((k + 1) * (segments + 1)), segments);
    }
    // The front rim faces against the direction of travel and the back rim along it, so both look
    // away from the tube.
    Rim(mesh, sections.front(), segments, wall, -1);
    Rim(mesh, sections.back(), segments, wall, 1);
    return mesh;
}

Mesh Box(Vec3 lo, Vec3 hi) {
    Mesh mesh;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 a = std::abs(n.x) > 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        Vec3 b = Cross(n, a);
        // Multiplying an axis by half, component by component, leaves the half extent on that
        // axis. For the box (-7, -7, -140) to (7, 7, 140) and normal +Z, c is (0, 0, 140), ea is
        // (7, 0, 0) and eb is (0, 7, 0), which gives the corners (±7, ±7, 140).
        Vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        Vec3 c = centre + Vec3{n.x * half.x, n.y * half.y, n.z * half.z};
        Vec3 ea{a.x * half.x, a.y * half.y, a.z * half.z}, eb{b.x * half.x, b.y * half.y, b.z * half.z};
        // The faces share no vertices, so the edges stay hard and the whole texture fits on each
        // face.
        uint32_t v0 = mesh.Add({c - ea - eb, n, 0, 0});
        uint32_t v1 = mesh.Add({c + ea - eb, n, 1, 0});
        uint32_t v2 = mesh.Add({c + ea + eb, n, 1, 1});
        uint32_t v3 = mesh.Add({c - ea + eb, n, 0, 1});
        mesh.Quad(v0, v1, v2, v3);
    }
    return mesh;
}

Mesh Sphere(float radius, int rings, int segments) {
    Mesh mesh;
    for (int r = 0; r <= rings; ++r) {
        float polar = 3.14159265f * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            mesh.Add({n * radius, n, static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    // At the top pole the ring's vertices all coincide, so the first triangle of each quad there
    // has no area and Mesh::Triangle drops it.
    for (int r = 0; r < rings; ++r) {
        uint32_t a = r * (segments + 1), b = (r + 1) * (segments + 1);
        for (int s = 0; s < segments; ++s)
            mesh.Quad(a + s, a + s + 1, b + s + 1, b + s);
    }
    return mesh;
}

Mesh Cylinder(float r0, float r1, float length, int segments) {
    Mesh mesh;
    // Tilts the side normals to match the taper, so length must not be zero. For r0 = 12, r1 = 0
    // and length 9 the slope is 1.33, and the normal becomes 0.6 outward and 0.8 along +Z, square
    // to the side.
    float slope = (r0 - r1) / length;
    for (int end = 0; end < 2; ++end) {
        float r = end ? r1 : r0, z = end ? length : 0;
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            Vec3 radial{std::cos(a), std::sin(a), 0};
            mesh.Add({{radial.x * r, radial.y * r, z},
                      Normalised(radial + Vec3{0, 0, slope}),
                      static_cast<float>(s) / segments,
                      static_cast<float>(end)});
        }
    }
    for (int s = 0; s < segments; ++s)
        mesh.Quad(s, s + 1, segments + 2 + s, segments + 1 + s);
    for (int end = 0; end < 2; ++end) {
        float r = end ? r1 : r0, z = end ? length : 0;
        // An end that comes to a point needs no cap.
        if (r <= 0) continue;
        Vec3 n{0, 0, end ? 1.0f : -1.0f};
        // Caps have their own vertices because their normals point along the axis, unlike those of
        // the side at the same positions.
        uint32_t centre = mesh.Add({{0, 0, z}, n, 0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = kTau * s / segments;
            mesh.Add({{std::cos(a) * r, std::sin(a) * r, z},
                      n,
                      0.5f + 0.5f * std::cos(a),
                      0.5f + 0.5f * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s)
            mesh.Triangle(centre, first + s, first + s + 1);
    }
    return mesh;
}

Mesh Extrude(const std::vector<float>& outlineXY, float thickness) {
    Mesh mesh;
    size_t n = outlineXY.size() / 2;
    // Work on a counter-clockwise copy so that side normals point outwards.
    std::vector<float> outline = outlineXY;
    // The sum is twice the signed area, positive for a counter-clockwise outline: the unit square
    // (0,0), (1,0), (1,1), (0,1) gives 2. Only the sign is used.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        area += outline[2 * i] * outline[2 * j + 1] - outline[2 * j] * outline[2 * i + 1];
    }
    if (area < 0)
        for (size_t i = 0; i < n / 2; ++i) {
            // Swapping whole points from both ends inwards reverses the order and keeps each x
            // with its y.
            std::swap(outline[2 * i], outline[2 * (n - 1 - i)]);
            std::swap(outline[2 * i + 1], outline[2 * (n - 1 - i) + 1]);
        }
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, cx = 0, cy = 0;
    for (size_t i = 0; i < n; ++i) {
        minX = std::min(minX, outline[2 * i]);
        maxX = std::max(maxX, outline[2 * i]);
        minY = std::min(minY, outline[2 * i + 1]);
        maxY = std::max(maxY, outline[2 * i + 1]);
        // The average of the points is the hub of the triangle fans on both faces. The outline
        // must be star-shaped as seen from this point, or the fan would cover area outside it.
        cx += outline[2 * i] / n;
        cy += outline[2 * i + 1] / n;
    }
    // V is flipped so that the top of the outline gets 0. The outline needs some width and height,
    // as both are divisors.
    auto uv = [&](float x, float y, float& u, float& v) {
        u = (x - minX) / (maxX - minX);
        v = 1 - (y - minY) / (maxY - minY);
    };
    for (int face = 0; face < 2; ++face) {
        float z = face ? thickness / 2 : -thickness / 2;
        Vec3 normal{0, 0, face ? 1.0f : -1.0f};
        Vertex centre{{cx, cy, z}, normal};
        uv(cx, cy, centre.u, centre.v);
        uint32_t c = mesh.Add(centre);
        uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < n; ++i) {
            Vertex v{{outline[2 * i], outline[2 * i + 1], z}, normal};
            uv(v.position.x, v.position.y, v.u, v.v);
            mesh.Add(v);
        }
        for (size_t i = 0; i < n; ++i)
            mesh.Triangle(c, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % n));
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vec3 a{outline[2 * i], outline[2 * i + 1], 0}, b{outline[2 * j], outline[2 * j + 1], 0};
        // On the bottom edge of a counter-clockwise square, edge (1, 0) gives the normal (0, -1),
        // which points down and out.
        Vec3 edge = b - a;
        // Outward for a counter-clockwise outline.
        Vec3 normal = Normalised({edge.y, -edge.x, 0});
        // U advances by the same amount per side whatever its length. The last side ends at 1, not
        // back at 0, which is one reason the sides don't share vertices.
        float t = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
        uint32_t v0 = mesh.Add({{a.x, a.y, -thickness / 2}, normal, t, 0});
        uint32_t v1 = mesh.Add({{b.x, b.y, -thickness / 2}, normal, t1, 0});
        uint32_t v2 = mesh.Add({{b.x, b.y, thickness / 2}, normal, t1, 1});
        uint32_t v3 = mesh.Add({{a.x, a.y, thickness / 2}, normal, t, 1});
        mesh.Quad(v0, v1, v2, v3);
    }
    return mesh;
}

Mesh Oriented(Mesh mesh, Vec3 direction, Vec3 at) {
    Vec3 w = Normalised(direction);
    // The helper must not be nearly parallel to w, or their cross product would vanish, so steep
    // directions use X instead of Y.
    Vec3 helper = std::abs(w.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = Normalised(Cross(helper, w));
    Vec3 v = Cross(w, u);
    // The axes u, v and w are perpendicular unit vectors, so this is a pure rotation and serves
    // for normals as well. Only positions get the offset. For direction +Z the axes are X, Y and Z
    // and nothing turns.
    auto rotate = [&](Vec3 p) { return u * p.x + v * p.y + w * p.z; };
    mesh.Transform([&](Vec3 p) { return rotate(p) + at; }, rotate);
    return mesh;
}

} // namespace orbix::mediagen

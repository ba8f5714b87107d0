/*
 * Draws a mesh's triangle edges by turning each point by yaw, then pitch, and dropping its depth.
 * A first pass over the vertices finds the projected bounds, which fix one scale and offset; edges
 * and then axes go through that same mapping, so they line up.
 */
#include "Wireframe.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace orbix::mediagen {

Image WireframeView(const Mesh& mesh, float yawDegrees, float pitchDegrees, int size) {
    Image img(size, size, {0.05f, 0.06f, 0.08f, 1});
    float yaw = yawDegrees * 3.14159265f / 180, pitch = pitchDegrees * 3.14159265f / 180;
    auto project = [&](Vec3 p) {
        float x = p.x * std::cos(yaw) - p.z * std::sin(yaw);
        float z = p.x * std::sin(yaw) + p.z * std::cos(yaw);
        float y = p.y * std::cos(pitch) - z * std::sin(pitch);
        return std::pair<float, float>{x, -y};
    };
    // Starting at zero keeps the origin, where the axes meet, inside the bounds even when the mesh
    // lies off to one side.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Vertex& v : mesh.vertices) {
        auto [x, y] = project(v.position);
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
    }
    // Leaves 8 pixels on each side of the longer extent: at size 480, an extent of 2 gives 464 / 2
    // = 232. The 1e-3 floor prevents division by zero for an empty mesh.
    float scale = (size - 16) / std::max({maxX - minX, maxY - minY, 1e-3f});
    float ox = (size - (maxX - minX) * scale) / 2 - minX * scale,
          oy = (size - (maxY - minY) * scale) / 2 - minY * scale;
    auto toPixel = [&](Vec3 p) {
        auto [x, y] = project(p);
        return std::pair<float, float>{ox + x * scale, oy + y * scale};
    };
    const Color wire{0.75f, 0.85f, 1.0f, 0.35f};
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            auto [ax, ay] = toPixel(mesh.vertices[mesh.indices[i + e]].position);
            auto [bx, by] = toPixel(mesh.vertices[mesh.indices[i + (e + 1) % 3]].position);
            DrawLine(img, ax, ay, bx, by, 1, wire);
        }
    }
    float axis = std::max({maxX - minX, maxY - minY}) * 0.3f;
    const Vec3 axes[3] = {{axis, 0, 0}, {0, axis, 0}, {0, 0, axis}};
    const Color colours[3] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.3f, 0.5f, 1, 1}};
    auto [cx, cy] = toPixel({0, 0, 0});
    for (int a = 0; a < 3; ++a) {
        auto [ex, ey] = toPixel(axes[a]);
        DrawLine(img, cx, cy, ex, ey, 2, colours[a]);
    }
    return img;
}

} // namespace orbix::mediagen

/*
 * Holds the vector arithmetic and the growable triangle mesh that the shape builders use. Vertices
 * are added first, then joined by index through Triangle or Quad. Triangle sets the winding from
 * the vertex normals, so those must be right before it is called. Scale and Translate both go
 * through Transform, which changes vertices but leaves the indices alone.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>

namespace orbix::mediagen {

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector has no direction, so it becomes straight up instead of dividing by zero.
Vec3 Normalised(Vec3 a) {
    float len = std::sqrt(Dot(a, a));
    return len > 0 ? a * (1 / len) : Vec3{0, 1, 0};
}

uint32_t Mesh::Add(const Vertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
    Vec3 face = Cross(vb.position - va.position, vc.position - va.position);
    if (Dot(face, face) < 1e-12f) return; // degenerate: nothing to draw or collide with
    // The sum stands in for the average, as only its sign against the face matters.
    Vec3 normal = va.normal + vb.normal + vc.normal;
    // Counter-clockwise seen from the side the normals point to (right-handed winding;
    // the file writer mirrors into the file's space).
    if (Dot(face, normal) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void Mesh::Append(const Mesh& other) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // The other mesh counts from 0, so its indices shift past the vertices already here: with 66
    // present, its index 2 becomes 68.
    for (uint32_t i : other.indices)
        indices.push_back(base + i);
}

// No factor may be zero, because the normals are divided by it.
void Mesh::Scale(Vec3 k) {
    Transform(
        [&](Vec3 p) {
            return Vec3{p.x * k.x, p.y * k.y, p.z * k.z};
        },
        [&](Vec3 n) {
            return Normalised({n.x / k.x, n.y / k.y, n.z / k.z});
        });
}

void Mesh::Translate(Vec3 offset) {
    Transform([&](Vec3 p) { return p + offset; }, [](Vec3 n) { return n; });
}

void Mesh::Transform(const std::function<Vec3(Vec3)>& position, const std::function<Vec3(Vec3)>& normal) {
    for (Vertex& v : vertices) {
        v.position = position(v.position);
        v.normal = normal(v.normal);
    }
}

} // namespace orbix::mediagen

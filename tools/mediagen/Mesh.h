#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace orbix::mediagen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float k);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalised(Vec3 a);

struct Vertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
};

// Triangle mesh in game coordinates (the engine's left-handed space).
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // three per triangle

    uint32_t Add(const Vertex& v);
    // Adds a triangle, turned so that it faces the way its vertex normals point.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void Append(const Mesh& other);
    // Moves every vertex; normals are transformed by the inverse transpose of a scale.
    void Scale(Vec3 k);
    void Translate(Vec3 offset);
    void Transform(const std::function<Vec3(Vec3)>& position, const std::function<Vec3(Vec3)>& normal);
};

} // namespace orbix::mediagen

/*
 * Finds and adds vertex attributes by name and applies scaling to finished model data. ApplyHeight
 * gets one factor from the first mesh through HeightScale, then runs ScaleMesh on the meshes and
 * multiplies the translations of nodes and animations by the same factor. Attributes that are
 * absent or not stored as floats are passed over without a report.
 */
#include "scene3d/models/MeshAttributes.h"

#include <algorithm>
#include <cmath>

namespace orbix {

VertexAttribData* FindAttribute(MeshData& mesh, std::string_view name) {
    for (VertexAttribData& attribute : mesh.attributes)
        if (attribute.name == name) return &attribute;
    return nullptr;
}

const VertexAttribData* FindAttribute(const MeshData& mesh, std::string_view name) {
    return FindAttribute(const_cast<MeshData&>(mesh), name);
}

// Needs mesh.vertexCount to be set already. The returned reference, like earlier pointers into
// mesh.attributes, is good only until the next attribute is added, since the vector may move its
// elements.
VertexAttribData& AddFloatAttribute(MeshData& mesh, std::string_view name, int components) {
    VertexAttribData& attribute = mesh.attributes.emplace_back();
    attribute.name = name;
    attribute.components = components;
    attribute.floats.assign(static_cast<size_t>(mesh.vertexCount) * components, 0.0f);
    return attribute;
}

void NormalizeDirection(float* xyz) {
    float length = std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]);
    if (length < 1e-5f) {
        // x and z keep their tiny values, which leaves the length at 1 for practical purposes and
        // avoids a division by almost zero.
        xyz[1] = 1.0f;
        return;
    }
    for (int i = 0; i < 3; ++i)
        xyz[i] /= length;
}

namespace {

// Calls f on the first three components of every vertex of a float attribute.
template <typename F> void ForEachVector(MeshData& mesh, std::string_view name, F f) {
    VertexAttribData* attribute = FindAttribute(mesh, name);
    // With fewer than three components f would reach into the next vertex, or past the end at the
    // last one.
    if (!attribute || attribute->type != VertexAttribType::Float || attribute->components < 3) return;
    for (size_t i = 0; i + attribute->components <= attribute->floats.size(); i += attribute->components)
        f(&attribute->floats[i]);
}

} // namespace

void ScaleMesh(MeshData& mesh, const std::array<float, 3>& factors) {
    VertexAttribData* position = FindAttribute(mesh, "position");
    if (position && position->type == VertexAttribType::Float) {
        // A fourth position component is stepped over and left unscaled.
        int stride = position->components, axes = std::min(stride, 3);
        for (size_t i = 0; i + stride <= position->floats.size(); i += stride)
            for (int axis = 0; axis < axes; ++axis)
                position->floats[i + axis] *= factors[axis];
    }
    if (factors[0] == factors[1] && factors[1] == factors[2]) return;
    for (std::string_view name : {"normal", "tangent", "binormal"}) {
        ForEachVector(mesh, name, [&](float* v) {
            // Dividing keeps a normal perpendicular to its stretched surface: factors {2, 1, 1}
            // turn (0.707, 0.707, 0) into (0.354, 0.707, 0), which is (0.447, 0.894, 0) after
            // normalising.
            for (int axis = 0; axis < 3; ++axis)
                if (factors[axis] != 0) v[axis] /= factors[axis];
            NormalizeDirection(v);
        });
    }
}

float HeightScale(const MeshData& mesh, float height) {
    const VertexAttribData* position = FindAttribute(mesh, "position");
    // Written as !(height > 0) so that a NaN height also gives 1.
    if (!(height > 0) || !position || position->type != VertexAttribType::Float || position->components < 2)
        return 1.0f;
    float minY = INFINITY, maxY = -INFINITY;
    // Starts at 1 to visit the Y values. For Y from -1 to 3 and height 2 the factor is 2 / 4 =
    // 0.5; without vertices maxY stays below minY and the result is 1.
    for (size_t i = 1; i < position->floats.size(); i += position->components) {
        minY = std::min(minY, position->floats[i]);
        maxY = std::max(maxY, position->floats[i]);
    }
    return maxY > minY ? height / (maxY - minY) : 1.0f;
}

void ApplyHeight(ModelData& model, float height) {
    if (model.meshes.empty()) return;
    // Taken before the loop, which changes the very mesh it is measured on.
    float scale = HeightScale(model.meshes[0], height);
    if (scale == 1.0f) return;
    for (MeshData& mesh : model.meshes)
        ScaleMesh(mesh, {scale, scale, scale});
    for (NodeData& node : model.nodes) {
        for (float& v : node.position)
            v *= scale;
        for (float& v : node.inverseBindPosition)
            v *= scale;
    }
    for (AnimationData& animation : model.animations)
        for (AnimationChannel& channel : animation.channels)
            for (PositionKey& key : channel.positions)
                for (float& v : key.value)
                    v *= scale;
}

} // namespace orbix

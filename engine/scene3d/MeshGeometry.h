#pragma once
// The vertex data of a mesh and its GPU buffers. Instances share their source's geometry
// (and so its buffers) through a shared pointer, so deleting the source never leaves an
// instance drawing freed buffers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math3D.h"
#include "renderer/MeshShaderSelection.h"
#include "renderer/RenderTypes.h"
#include "renderer/Shader.h"

namespace orbix {

struct MeshAttribute {
    std::string name;
    AttributeKind kind = kAttribCustom;
    bool isByte = false;
    bool normalize = false; // byte data read as value / 255
    uint8_t components = 3;
    std::vector<float> floats;  // vertexCount × components when !isByte
    std::vector<uint8_t> bytes; // vertexCount × components when isByte
    uint16_t offset = 0;        // byte offset in the interleaved vertex

    float Value(uint32_t vertex, int component) const;
};

// A 16-bit index run over a subset of the vertices, for renderers without 32-bit indices.
struct MeshChunk {
    std::vector<uint32_t> sourceVertices; // chunk vertex -> mesh vertex
    std::vector<uint16_t> indices;
};

// Splits a triangle list so that no chunk uses more than `limit` distinct vertices.
std::vector<MeshChunk> SplitIntoChunks(const std::vector<uint32_t>& indices, uint32_t limit);

class MeshGeometry {
  public:
    MeshGeometry() = default;
    ~MeshGeometry();
    MeshGeometry(const MeshGeometry&) = delete;
    MeshGeometry& operator=(const MeshGeometry&) = delete;

    // A copy of the data without the GPU buffers (clones upload their own).
    std::shared_ptr<MeshGeometry> CopyData() const;

    MeshAttribute& AddFloatAttribute(const std::string& name, uint8_t components, std::vector<float> values);
    const MeshAttribute* Find(AttributeKind kind) const;
    MeshAttribute* Find(AttributeKind kind);
    Vec3 Position(uint32_t vertex) const;

    // Offsets, interleaved floats, bounds and upload; reports a failure (naming the reason)
    // and leaves the geometry without buffers.
    bool Finalise();
    void ReleaseBuffers();
    // The corners of every triangle (three per triangle), in mesh space.
    void AppendTriangles(std::vector<Vec3>& out) const;

    std::vector<MeshAttribute> attributes;
    uint32_t vertexCount = 0;
    std::vector<uint32_t> indices; // empty: non-indexed triangles
    uint8_t primitive = kPrimTriangles;
    bool skinned = false;

    // Filled by Finalise.
    Vec3 boundsMin{1e9f, 1e9f, 1e9f};
    Vec3 boundsMax{-1e9f, -1e9f, -1e9f};
    float radius = 0.0f;
    uint16_t stride = 0;
    std::vector<RendererVertices*> buffers;
    std::vector<MeshVertexAttribute> layoutAttributes;
    // Counts every Finalise, so meshes notice a geometry change and rebuild their layouts.
    uint32_t version = 0;

  private:
    bool Upload(const std::vector<float>& interleaved);
};

} // namespace orbix

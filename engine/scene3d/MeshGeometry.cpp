/*
 * Turns separately stored vertex attributes into one interleaved float buffer and uploads it with
 * its indices. Attributes, vertexCount and indices are filled in first; Finalise then derives
 * offsets, stride, bounds and radius and passes the floats to Upload. Upload checks the data and
 * picks 16-bit indices, 32-bit indices or a split into several buffers, by vertex count and by
 * what the renderer supports. After any later change to the data, Finalise has to run again,
 * because the GPU buffers are not updated otherwise.
 */
#include "scene3d/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/ErrorReport.h"
#include "renderer/Renderer.h"

namespace orbix {

namespace {

// A 16-bit index reaches 0 to 65535, so 65536 vertices are the most that one buffer can address
// with it.
constexpr uint32_t kChunkVertexLimit = 65536;
constexpr size_t kChunkIndexStep = 16384;

} // namespace

// Reads past the stored data give 0, so an attribute shorter than vertexCount is padded with zeros
// when interleaved. A normalised byte of 51 reads as 0.2, a plain one as 51.
float MeshAttribute::Value(uint32_t vertex, int component) const {
    const size_t at = static_cast<size_t>(vertex) * components + static_cast<size_t>(component);
    if (!isByte) return at < floats.size() ? floats[at] : 0.0f;
    if (at >= bytes.size()) return 0.0f;
    return normalize ? bytes[at] / 255.0f : static_cast<float>(bytes[at]);
}

// Fills chunks greedily and starts a new one when the next triangle's unseen vertices would not
// fit. With limit 4 and triangles 0 1 2, 2 1 3, 3 4 5, the third needs two more vertices (4 + 2 >
// 4), so chunk one holds vertices 0 to 3 and chunk two holds 3, 4, 5 with indices 0 1 2. Vertex 3
// is stored twice. The limit must not exceed 65536, or the local 16-bit numbers would wrap. An
// empty list still gives one empty chunk.
std::vector<MeshChunk> SplitIntoChunks(const std::vector<uint32_t>& indices, uint32_t limit) {
    std::vector<MeshChunk> chunks(1);
    std::unordered_map<uint32_t, uint16_t> map;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t fresh = 0;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = indices[t + k];
            // Repeats within the triangle count once.
            if (!map.count(v) && (k == 0 || v != indices[t]) && (k < 2 || v != indices[t + 1])) ++fresh;
        }
        if (chunks.back().sourceVertices.size() + fresh > limit) {
            chunks.emplace_back();
            map.clear();
        }
        MeshChunk& chunk = chunks.back();
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = indices[t + k];
            auto [it, added] = map.try_emplace(v, static_cast<uint16_t>(chunk.sourceVertices.size()));
            if (added) chunk.sourceVertices.push_back(v);
            // Grows the capacity in fixed steps, which bounds the spare memory per chunk where
            // doubling would not.
            if (chunk.indices.size() == chunk.indices.capacity())
                chunk.indices.reserve(chunk.indices.size() + kChunkIndexStep);
            chunk.indices.push_back(it->second);
        }
    }
    return chunks;
}

MeshGeometry::~MeshGeometry() {
    ReleaseBuffers();
}

void MeshGeometry::ReleaseBuffers() {
    // Without a current renderer there is nothing to delete through, so the handles are simply
    // dropped.
    if (Renderer* r = CurrentRenderer()) {
        for (RendererVertices* b : buffers)
            r->DeleteVertices(b);
    }
    buffers.clear();
}

// Bounds, stride and version are left at their defaults too, so the copy needs its own Finalise
// before drawing.
std::shared_ptr<MeshGeometry> MeshGeometry::CopyData() const {
    auto copy = std::make_shared<MeshGeometry>();
    copy->attributes = attributes;
    copy->vertexCount = vertexCount;
    copy->indices = indices;
    copy->primitive = primitive;
    copy->skinned = skinned;
    return copy;
}

// The returned reference, like pointers from Find, may dangle after the next attribute is added,
// because the vector can reallocate. vertexCount is left for the caller to set.
MeshAttribute& MeshGeometry::AddFloatAttribute(const std::string& name, uint8_t components,
                                               std::vector<float> values) {
    MeshAttribute& a = attributes.emplace_back();
    a.name = name;
    a.kind = AttributeKindOfName(name);
    a.components = components;
    a.floats = std::move(values);
    return a;
}

const MeshAttribute* MeshGeometry::Find(AttributeKind kind) const {
    for (const MeshAttribute& a : attributes)
        if (a.kind == kind) return &a;
    return nullptr;
}

MeshAttribute* MeshGeometry::Find(AttributeKind kind) {
    return const_cast<MeshAttribute*>(static_cast<const MeshGeometry*>(this)->Find(kind));
}

Vec3 MeshGeometry::Position(uint32_t vertex) const {
    const MeshAttribute* p = Find(kAttribPosition);
    if (!p) return {};
    return {p->Value(vertex, 0), p->components > 1 ? p->Value(vertex, 1) : 0.0f,
            p->components > 2 ? p->Value(vertex, 2) : 0.0f};
}

void MeshGeometry::AppendTriangles(std::vector<Vec3>& out) const {
    if (primitive != kPrimTriangles || !Find(kAttribPosition)) return;
    if (indices.empty()) {
        for (uint32_t v = 0; v + 2 < vertexCount; v += 3)
            for (uint32_t k = 0; k < 3; ++k)
                out.push_back(Position(v + k));
        return;
    }
    // A triangle with an index out of range is dropped whole, so the output stays in groups of
    // three corners.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
            continue;
        for (size_t k = 0; k < 3; ++k)
            out.push_back(Position(indices[i + k]));
    }
}

bool MeshGeometry::Finalise() {
    // Counted before anything can fail, so meshes also notice a geometry whose upload was refused.
    ++version;
    ReleaseBuffers();
    uint32_t floatsPerVertex = 0;
    layoutAttributes.clear();
    for (MeshAttribute& a : attributes) {
        // Every component takes 4 bytes, byte attributes included, because Value widens them to
        // floats. Position 3, normal 3 and uv 2 give offsets 0, 12 and 24 and a stride of 32.
        a.offset = static_cast<uint16_t>(4 * floatsPerVertex);
        floatsPerVertex += a.components;
        layoutAttributes.push_back({a.kind, a.name, a.offset, a.components});
    }
    stride = static_cast<uint16_t>(4 * floatsPerVertex);

    std::vector<float> interleaved(static_cast<size_t>(vertexCount) * floatsPerVertex);
    size_t at = 0;
    for (uint32_t v = 0; v < vertexCount; ++v)
        for (const MeshAttribute& a : attributes)
            for (int c = 0; c < a.components; ++c)
                interleaved[at++] = a.Value(v, c);

    boundsMin = {1e9f, 1e9f, 1e9f};
    boundsMax = {-1e9f, -1e9f, -1e9f};
    float largest = 0.0f;
    if (Find(kAttribPosition)) {
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const Vec3 p = Position(v);
            boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
            boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
            largest = std::max(largest, Dot(p, p));
        }
    }
    // Measured from the mesh origin, not from the centre of the bounds: a farthest corner at (1,
    // 1, 1) gives √3, about 1.73. Without positions it is 0 and the bounds stay inverted.
    radius = std::sqrt(largest);
    return Upload(interleaved);
}

bool MeshGeometry::Upload(const std::vector<float>& interleaved) {
    Renderer* r = CurrentRenderer();
    if (!r) return false;
    if (stride % 4 != 0) {
        ReportError("vertex stride must be a multiple of 4");
        return false;
    }
    if (primitive == kPrimTriangles && indices.size() % 3 != 0) {
        ReportError("number of indices must be a multiple of 3");
        return false;
    }
    if (vertexCount < 3) {
        ReportError("vertex array must contain at least 3 vertices");
        return false;
    }
    // Indices past the vertices would make the GPU read outside the buffer.
    for (uint32_t i : indices) {
        if (i >= vertexCount) {
            ReportError("mesh index is out of range of its vertices");
            return false;
        }
    }
    // Records each buffer in `buffers`, which is what lets ReleaseBuffers delete it later.
    auto makeBuffer = [&](const float* data, uint32_t count) {
        RendererVertices* buffer = nullptr;
        r->CreateVertices(stride, &buffer);
        r->SetVertices(buffer, data, count);
        buffers.push_back(buffer);
        return buffer;
    };
    if (indices.empty()) {
        makeBuffer(interleaved.data(), vertexCount);
        return true;
    }
    if (vertexCount <= kChunkVertexLimit) {
        // Narrowing loses nothing here: each index was checked to be below vertexCount, so it is
        // at most 65535.
        std::vector<uint16_t> narrow(indices.begin(), indices.end());
        r->SetIndices(makeBuffer(interleaved.data(), vertexCount), narrow.data(),
                      static_cast<uint32_t>(narrow.size()));
        return true;
    }
    if (r->supportsIntIndices) {
        r->SetIndicesInt(makeBuffer(interleaved.data(), vertexCount), indices.data(),
                         static_cast<uint32_t>(indices.size()));
        return true;
    }
    if (primitive != kPrimTriangles) {
        ReportError("Orbix needs to split the vertex buffer into chunks of 65536, but the the mesh uses an "
                    "unsupported "
                    "primitive type. The mesh will not draw on this device");
        return false;
    }
    const size_t floatsPerVertex = stride / 4;
    // Each chunk gets its own vertex buffer with copies of the vertices it uses, numbered from 0
    // to match its local indices.
    for (const MeshChunk& chunk : SplitIntoChunks(indices, kChunkVertexLimit)) {
        std::vector<float> data(chunk.sourceVertices.size() * floatsPerVertex);
        for (size_t v = 0; v < chunk.sourceVertices.size(); ++v)
            std::copy_n(interleaved.begin() +
                            static_cast<ptrdiff_t>(chunk.sourceVertices[v] * floatsPerVertex),
                        floatsPerVertex, data.begin() + static_cast<ptrdiff_t>(v * floatsPerVertex));
        r->SetIndices(makeBuffer(data.data(), static_cast<uint32_t>(chunk.sourceVertices.size())),
                      chunk.indices.data(), static_cast<uint32_t>(chunk.indices.size()));
    }
    return true;
}

} // namespace orbix

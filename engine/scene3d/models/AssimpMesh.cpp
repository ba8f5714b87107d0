/*
 * Converts one imported mesh into MeshData: a set of named vertex attributes and a plain triangle
 * list. The vertex count is set before anything else, because the helpers size and fill their
 * attributes by it. Vectors and colours missing from the source add no attribute, while bone data
 * is written only if the caller supplies the table that maps bone names to indices.
 */
#include "scene3d/models/AssimpMesh.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/StringFormat.h"
#include "scene3d/models/MeshAttributes.h"
#include "scene3d/models/ModelWarnings.h"

namespace orbix {
namespace {

constexpr int kWeightSlots = 4;

// Copies the first `components` values of each vector, so texture coordinates, read with 2, lose
// their third value.
void AddVectors(MeshData& out, const char* name, const aiVector3D* source, int components, bool normalize) {
    if (!source) return;
    VertexAttribData& attribute = AddFloatAttribute(out, name, components);
    for (std::uint32_t v = 0; v < out.vertexCount; ++v) {
        float* dest = &attribute.floats[static_cast<std::size_t>(v) * components];
        const float xyz[3] = {source[v].x, source[v].y, source[v].z};
        std::copy(xyz, xyz + components, dest);
        if (normalize) NormalizeDirection(dest);
    }
}

void AddColors(MeshData& out, const aiColor4D* colors) {
    if (!colors) return;
    VertexAttribData& attribute = out.attributes.emplace_back();
    attribute.name = "color";
    attribute.type = VertexAttribType::UByte;
    attribute.components = 4;
    attribute.normalize = true;
    attribute.bytes.reserve(static_cast<std::size_t>(out.vertexCount) * 4);
    for (std::uint32_t v = 0; v < out.vertexCount; ++v) {
        for (float channel : {colors[v].r, colors[v].g, colors[v].b, colors[v].a}) {
            // Clamped first: a colour outside 0..1 must not overflow the byte.
            float value = std::isfinite(channel) ? std::clamp(channel * 255.0f, 0.0f, 255.0f) : 0.0f;
            // The cast cuts off the fraction: a channel of 0.5 gives 127.5 and is stored as 127,
            // while 1.2 is clamped to 255. NaN and infinity become 0.
            attribute.bytes.push_back(static_cast<std::uint8_t>(value));
        }
    }
}

// The source lists vertices per bone, while the output needs bones per vertex, so `used` counts
// the slots already filled for each vertex. A vertex keeps the first four weights met in bone
// order, whatever their size.
void AddBoneWeights(MeshData& out, const aiMesh& mesh, const BoneTable& bones, unsigned objectId) {
    VertexAttribData& weights = AddFloatAttribute(out, "boneweights", kWeightSlots);
    // Gathered in a local vector and added as an attribute only after the last write through
    // `weights`, since growing out.attributes may invalidate that reference. Slots left unfilled
    // keep index 0.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(out.vertexCount) * kWeightSlots, 0);
    std::vector<std::uint8_t> used(out.vertexCount, 0);
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone* bone = mesh.mBones[b];
        auto found = bones.find(bone->mName.C_Str());
        // A bone without an entry in the table takes no slot, so it does not count towards the
        // four.
        if (found == bones.end()) continue;
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& weight = bone->mWeights[w];
            if (weight.mVertexId >= out.vertexCount) continue;
            std::uint8_t& slot = used[weight.mVertexId];
            if (slot == kWeightSlots) {
                WarnOncePerRun(
                    RunWarning::ExtraBoneWeights,
                    Format("Object %u has more than 4 bone weights per vertex, Orbix only supports 4 "
                           "weights, the rest will be ignored",
                           objectId));
                continue;
            }
            // `slot` refers into `used`, so the increment also records the slot as taken. For
            // vertex 5 with two weights so far, this gives 5 * 4 + 2 = 22 and raises its count to
            // 3.
            std::size_t at = static_cast<std::size_t>(weight.mVertexId) * kWeightSlots + slot++;
            weights.floats[at] = weight.mWeight;
            indices[at] = static_cast<std::uint8_t>(found->second);
        }
    }
    VertexAttribData& boneIndices = out.attributes.emplace_back();
    boneIndices.name = "boneindices";
    boneIndices.type = VertexAttribType::UByte;
    boneIndices.components = kWeightSlots;
    boneIndices.bytes = std::move(indices);
}

} // namespace

// With a null `bones` the mesh comes out unskinned even if it has bones.
MeshData ConvertMesh(const aiMesh& mesh, const BoneTable* bones, unsigned objectId) {
    MeshData out;
    out.name = mesh.mName.C_Str();
    out.vertexCount = mesh.mNumVertices;
    AddVectors(out, "position", mesh.mVertices, 3, false);
    AddVectors(out, "normal", mesh.mNormals, 3, true);
    AddVectors(out, "uv", mesh.mTextureCoords[0], 2, false);
    AddVectors(out, "tangent", mesh.mTangents, 3, false);
    AddVectors(out, "binormal", mesh.mBitangents, 3, false);
    AddVectors(out, "uv1", mesh.mTextureCoords[1], 2, false);
    AddColors(out, mesh.mColors[0]);
    if (bones && mesh.HasBones()) {
        AddBoneWeights(out, mesh, *bones, objectId);
        out.skinned = true;
    }
    out.indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // Points, lines and larger polygons are left out. This test must come first, as the next
        // one reads three indices.
        if (face.mNumIndices != 3) continue;
        // One index out of range drops the whole triangle, so the list stays a multiple of three
        // and refers only to existing vertices.
        if (std::any_of(face.mIndices, face.mIndices + 3, [&](unsigned i) { return i >= mesh.mNumVertices; }))
            continue;
        out.indices.insert(out.indices.end(), face.mIndices, face.mIndices + 3);
    }
    return out;
}

} // namespace orbix

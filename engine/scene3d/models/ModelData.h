#pragma once
// What a model reader hands the 3D scene: plain arrays, no engine objects. The scene turns
// each MeshData into a mesh of an object (and a NodeData tree into bones and child objects).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orbix {

enum class VertexAttribType { Float, UByte };

struct VertexAttribData {
    std::string name; // "position", "normal", "uv", "tangent", "binormal", "uv1", "color", ...
    VertexAttribType type = VertexAttribType::Float;
    int components = 3;              // 1..4
    bool normalize = false;          // ubyte data read as 0..1
    std::vector<float> floats;       // vertexCount × components, when type is Float
    std::vector<std::uint8_t> bytes; // vertexCount × components, when type is UByte
};

struct MeshData {
    std::string name;
    std::uint32_t vertexCount = 0;
    std::vector<VertexAttribData> attributes;
    std::vector<std::uint32_t> indices; // three per triangle, each below vertexCount
    bool skinned = false;
};

struct BoneWeights {
    std::array<float, 4> weights{};
    std::array<std::uint8_t, 4> indices{};
};

// One node of a hierarchy (LoadObjectWithChildren): local transform, the meshes it carries,
// and its children by index into ModelData::nodes.
struct NodeData {
    std::string name;
    std::array<float, 3> position{};
    std::array<float, 4> rotation{1, 0, 0, 0}; // w, x, y, z
    std::vector<int> meshes;                   // indices into ModelData::meshes (meshes without bones)
    std::vector<int> children;                 // indices into ModelData::nodes
    int parent = -1;                           // index into ModelData::nodes; -1 for the root
    // Set when a skinned mesh is bound to this node: the bone's inverse bind pose.
    bool hasInverseBindPose = false;
    std::array<float, 3> inverseBindPosition{};
    std::array<float, 4> inverseBindRotation{1, 0, 0, 0}; // w, x, y, z
};

// Key frames of one node; times in seconds.
struct PositionKey {
    float time = 0;
    std::array<float, 3> value{};
};
struct RotationKey {
    float time = 0;
    std::array<float, 4> value{1, 0, 0, 0}; // w, x, y, z
};
struct AnimationChannel {
    int node = -1; // index into ModelData::nodes
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
};
struct AnimationData {
    std::string name;
    float duration = 0; // seconds
    std::vector<AnimationChannel> channels;
};

struct ModelData {
    std::string name; // the root node's name
    std::array<float, 3> position{};
    std::array<float, 4> rotation{1, 0, 0, 0}; // w, x, y, z
    std::vector<MeshData> meshes;
    std::vector<std::string> textureNames; // at most 30, one per material with a diffuse texture
    // Loaded with children only: the hierarchy in breadth-first order (nodes[0] is the root),
    // which is also the skeleton's bone order ("boneindices" count into it, at most 200). The
    // object's own meshes are then the skinned ones; the others belong to the nodes that list them.
    std::vector<NodeData> nodes;
    std::vector<AnimationData> animations;
};

} // namespace orbix

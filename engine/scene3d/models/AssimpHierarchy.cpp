/*
 * Copies a scene's node tree, meshes, bind poses and animations into ModelData, turning nodes into
 * bones that have a position and a rotation but no scale. Scales met on the way down the tree are
 * gathered per node and multiplied into mesh vertices and child positions instead. The order of
 * the steps matters: reading the nodes fills the scale and owner tables, the name table is built
 * from the finished nodes, and skinned meshes and animations then find their bones in it by name.
 */
#include "scene3d/models/AssimpHierarchy.h"

#include <assimp/scene.h>

#include <cmath>
#include <deque>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "scene3d/models/AssimpMesh.h"
#include "scene3d/models/MeshAttributes.h"
#include "scene3d/models/ModelWarnings.h"

namespace orbix {
namespace {

// Has to stay within 256, because the mesh conversion stores each vertex's bone indices as single
// bytes.
constexpr std::size_t kMaxBones = 200;
// Used as an absolute limit around 1 by IsUnit and relative to the x scale by IsUniform.
constexpr float kScaleTolerance = 0.01f;

struct Pose {
    aiVector3D position, scale;
    aiQuaternion rotation;
};

// Splits a matrix into position, rotation and scale. A NaN or infinity in one quaternion part
// carries through the sum, so a single test covers all four; the rotation then falls back to none.
Pose Decompose(const aiMatrix4x4& matrix) {
    Pose pose;
    matrix.Decompose(pose.scale, pose.rotation, pose.position);
    // A degenerate matrix (a zero scale) decomposes into NaNs.
    if (!std::isfinite(pose.rotation.w + pose.rotation.x + pose.rotation.y + pose.rotation.z))
        pose.rotation = aiQuaternion();
    return pose;
}

// The comparison is negated as a whole so that a NaN counts as not unit.
bool IsUnit(const aiVector3D& scale) {
    for (unsigned i = 0; i < 3; ++i)
        if (!(std::abs(scale[i] - 1) <= kScaleTolerance)) return false;
    return true;
}

// Compares y and z with x, so a scale of (100, 100, 100) passes although it is far from 1. Such a
// scale causes no bone warning, as baking it in keeps the shape.
bool IsUniform(const aiVector3D& scale) {
    return std::abs(scale.x - scale.y) <= kScaleTolerance * std::abs(scale.x) &&
           std::abs(scale.x - scale.z) <= kScaleTolerance * std::abs(scale.x);
}

std::array<float, 3> Times(const aiVector3D& v, const aiVector3D& scale) {
    return {v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

std::array<float, 4> Wxyz(const aiQuaternion& q) {
    return {q.w, q.x, q.y, q.z};
}

// Holds the scene and the output by reference for a single Read. The per-node tables are indexed
// by position in out_.nodes, so that list must be empty at the start.
class HierarchyReader {
  public:
    HierarchyReader(const aiScene& scene, unsigned objectId, ModelData& out)
        : scene_(scene), objectId_(objectId), out_(out), skinnedOwner_(scene.mNumMeshes, -1) {}

    void Read() {
        ReadNodes();
        for (std::size_t i = 0; i < out_.nodes.size(); ++i)
            bones_.emplace(out_.nodes[i].name, static_cast<int>(i));
        ReadSkinnedMeshes();
        for (unsigned a = 0; a < scene_.mNumAnimations; ++a)
            ReadAnimation(*scene_.mAnimations[a]);
    }

  private:
    // Bones do not scale: each node's scale, gathered down the tree, is baked into its meshes
    // and into the positions of its children, so every part keeps its size.
    void ReadNodes() {
        struct Visit {
            const aiNode* node;
            int parent;
            aiVector3D parentScale;
        };
        // Breadth first: a parent gets its index before its children, and when the bone limit is
        // reached it is the nodes furthest down the queue that are lost.
        std::deque<Visit> queue{{scene_.mRootNode, -1, aiVector3D(1, 1, 1)}};
        while (!queue.empty()) {
            Visit visit = queue.front();
            queue.pop_front();
            // Tested before a node is added, so exactly kMaxBones nodes are kept. Returning drops
            // everything still queued, along with the boneless meshes of those nodes.
            if (out_.nodes.size() == kMaxBones) {
                ReportMessage(Format("Orbix has a limit of %d bones per object, extra bones will be ignored",
                                     static_cast<int>(kMaxBones)));
                return;
            }
            Pose pose = Decompose(visit.node->mTransformation);
            if (!IsUniform(pose.scale))
                WarnOncePerRun(
                    RunWarning::BoneScale,
                    "Bone transform matrix contains scale values, scaling of bones is not supported and "
                    "will be ignored");
            const int index = static_cast<int>(out_.nodes.size());
            // The node's own scale affects its meshes and what lies below it, not its own
            // position, which is why the position further down uses only the parent's. Under a
            // parent scale of 2, a node at (1,0,0) with scale 3 is placed at (2,0,0) and hands 6
            // on to its children.
            const aiVector3D scale(visit.parentScale.x * pose.scale.x, visit.parentScale.y * pose.scale.y,
                                   visit.parentScale.z * pose.scale.z);
            NodeData& node = out_.nodes.emplace_back();
            node.name = visit.node->mName.C_Str();
            node.parent = visit.parent;
            node.position = Times(pose.position, visit.parentScale);
            node.rotation = Wxyz(pose.rotation);
            if (visit.parent >= 0) out_.nodes[visit.parent].children.push_back(index);
            // Kept for the animations, whose position keys need the same factor as the rest
            // position.
            parentScales_.push_back(visit.parentScale);
            scales_.push_back(scale);
            // Comes after the scale tables have grown, since AddNodeMeshes reads scales_ at this
            // index.
            AddNodeMeshes(*visit.node, index);
            for (unsigned c = 0; c < visit.node->mNumChildren; ++c)
                queue.push_back({visit.node->mChildren[c], index, scale});
        }
    }

    // A boneless mesh used by several nodes is converted once for each, because each node may bake
    // in a different scale. A mesh with bones is only noted here, with the first node that carries
    // it, and is converted later when every bone has its index.
    void AddNodeMeshes(const aiNode& node, int index) {
        for (unsigned m = 0; m < node.mNumMeshes; ++m) {
            const unsigned meshIndex = node.mMeshes[m];
            if (meshIndex >= scene_.mNumMeshes) continue;
            const aiMesh& mesh = *scene_.mMeshes[meshIndex];
            if (mesh.HasBones()) {
                if (skinnedOwner_[meshIndex] < 0) skinnedOwner_[meshIndex] = index;
                continue;
            }
            MeshData data = ConvertMesh(mesh, nullptr, objectId_);
            ScaleMesh(data, {scales_[index].x, scales_[index].y, scales_[index].z});
            out_.nodes[index].meshes.push_back(static_cast<int>(out_.meshes.size()));
            out_.meshes.push_back(std::move(data));
        }
    }

    // Converts each skinned mesh once, with its owner's scale. The result joins out_.meshes but no
    // node's mesh list, since its vertices refer to bones instead.
    void ReadSkinnedMeshes() {
        for (unsigned m = 0; m < scene_.mNumMeshes; ++m) {
            const int owner = skinnedOwner_[m];
            if (owner < 0) continue;
            const aiMesh& mesh = *scene_.mMeshes[m];
            MeshData data = ConvertMesh(mesh, &bones_, objectId_);
            ScaleMesh(data, {scales_[owner].x, scales_[owner].y, scales_[owner].z});
            out_.meshes.push_back(std::move(data));
            for (unsigned b = 0; b < mesh.mNumBones; ++b)
                SetInverseBindPose(*mesh.mBones[b]);
        }
    }

    // Stores the bone's offset matrix as position and rotation, leaving out its scale. Bones that
    // match no kept node are skipped, and if several meshes share a bone, the pose read last
    // remains.
    void SetInverseBindPose(const aiBone& bone) {
        auto found = bones_.find(bone.mName.C_Str());
        if (found == bones_.end()) return;
        Pose pose = Decompose(bone.mOffsetMatrix);
        if (!IsUnit(pose.scale))
            WarnOncePerRun(RunWarning::BoneOffsetScale,
                           "Bone offset matrix contains scale values, it may not display correctly");
        NodeData& node = out_.nodes[found->second];
        node.hasInverseBindPose = true;
        node.inverseBindPosition = {pose.position.x, pose.position.y, pose.position.z};
        node.inverseBindRotation = Wxyz(pose.rotation);
    }

    // Converts key times and duration from ticks to seconds, taking 25 ticks per second when the
    // scene states no positive rate: 50 ticks then last 2 seconds. Channels for nodes that were
    // not kept are skipped.
    void ReadAnimation(const aiAnimation& animation) {
        const double ticksPerSecond = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 25.0;
        AnimationData& out = out_.animations.emplace_back();
        out.name = animation.mName.C_Str();
        out.duration = static_cast<float>(animation.mDuration / ticksPerSecond);
        bool scaled = false;
        for (unsigned c = 0; c < animation.mNumChannels; ++c) {
            const aiNodeAnim& source = *animation.mChannels[c];
            auto found = bones_.find(source.mNodeName.C_Str());
            if (found == bones_.end()) continue;
            AnimationChannel& channel = out.channels.emplace_back();
            channel.node = found->second;
            const aiVector3D& parentScale = parentScales_[found->second];
            for (unsigned k = 0; k < source.mNumPositionKeys; ++k)
                channel.positions.push_back(
                    {static_cast<float>(source.mPositionKeys[k].mTime / ticksPerSecond),
                     Times(source.mPositionKeys[k].mValue, parentScale)});
            for (unsigned k = 0; k < source.mNumRotationKeys; ++k)
                channel.rotations.push_back(
                    {static_cast<float>(source.mRotationKeys[k].mTime / ticksPerSecond),
                     Wxyz(source.mRotationKeys[k].mValue)});
            // Scaling keys are only inspected, not stored. The flag gathers them so that an
            // animation reports at most once, however many keys it has.
            for (unsigned k = 0; k < source.mNumScalingKeys; ++k)
                scaled |= !IsUnit(source.mScalingKeys[k].mValue);
        }
        if (scaled)
            ReportMessage("Object animation contains scale values, scaling of bones is not supported and "
                          "will be ignored");
    }

    const aiScene& scene_;
    const unsigned objectId_;
    ModelData& out_;
    BoneTable bones_;
    std::vector<int> skinnedOwner_;                 // per scene mesh: the first node that carries it, or -1
    std::vector<aiVector3D> scales_, parentScales_; // per node
};

} // namespace

// Without a root node the output is left as it was.
void ReadHierarchy(const aiScene& scene, unsigned objectId, ModelData& out) {
    if (scene.mRootNode) HierarchyReader(scene, objectId, out).Read();
}

} // namespace orbix

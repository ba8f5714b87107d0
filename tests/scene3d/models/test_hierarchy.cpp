// Loading with children: the node tree as bones, per-node meshes, skinned meshes bound to the
// skeleton, animations, the bone limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FbxFixtures.h"
#include "ModelFiles.h"
#include "scene3d/models/ModelReader.h"

namespace orbix::test {
namespace {

// The parent copies the pointer into its child array and owns the node from then on, so passing
// the address of a local is fine.
aiNode* AddChild(aiNode* parent, const std::string& name, const aiMatrix4x4& transform) {
    auto* child = new aiNode(name);
    child->mTransformation = transform;
    parent->addChildren(1, &child);
    return child;
}

aiMatrix4x4 Move(float x, float y, float z) {
    aiMatrix4x4 m;
    return aiMatrix4x4::Translation(aiVector3D(x, y, z), m);
}

// The scale applies first and the move second, so the offset itself is not scaled: with (10, 2) a
// point at x 1 lands at 2 * 1 + 10 = 12.
aiMatrix4x4 MoveAndScale(float x, float scale) {
    aiMatrix4x4 s;
    aiMatrix4x4::Scaling(aiVector3D(scale), s);
    return Move(x, 0, 0) * s;
}

// A rig: root → arm (at x 10, scaled 2) → hand (at x 1 in the arm's space); root → body, which
// carries a box skinned to arm (lower corners) and hand (upper corners); root → prop (at z 5)
// with a plain box. One animation moves and scales the arm.
std::unique_ptr<aiScene> RigScene() {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("rig");
    aiNode* arm = AddChild(scene->mRootNode, "arm", MoveAndScale(10, 2));
    AddChild(arm, "hand", Move(1, 0, 0));
    aiNode* body = AddChild(scene->mRootNode, "body", aiMatrix4x4());
    aiNode* prop = AddChild(scene->mRootNode, "prop", Move(0, 0, 5));
    body->mNumMeshes = 1;
    // Node mesh lists hold indices into the scene's mesh array: 0 is the skin and 1 the plain box,
    // in the order they are stored below.
    body->mMeshes = new unsigned[1]{0};
    prop->mNumMeshes = 1;
    prop->mMeshes = new unsigned[1]{1};

    aiMesh* skin = BoxMesh({{-1, 0, -1}, {1, 2, 1}}, "skin");
    skin->mNumBones = 2;
    skin->mBones = new aiBone*[2];
    const char* boneNames[2] = {"arm", "hand"};
    // World transforms of the bones at rest, the same products the node tree gives. The hand ends
    // up at x 10 + 2 * 1 = 12 with scale 2.
    const aiMatrix4x4 bindWorld[2] = {MoveAndScale(10, 2), MoveAndScale(10, 2) * Move(1, 0, 0)};
    for (unsigned b = 0; b < 2; ++b) {
        auto* bone = new aiBone();
        bone->mName = boneNames[b];
        // The offset matrix takes mesh space to bone space. The body node has no transform, so
        // mesh space is world space and the inverse is enough. Inverse works in place, hence the
        // copy.
        bone->mOffsetMatrix = aiMatrix4x4(bindWorld[b]).Inverse();
        bone->mNumWeights = 4;
        bone->mWeights = new aiVertexWeight[4];
        unsigned w = 0;
        // Bit 1 of a corner number is its y side, so corners 0, 1, 4 and 5 go to the arm and 2, 3,
        // 6 and 7 to the hand. That fills exactly the four weights allocated for each bone.
        for (unsigned corner = 0; corner < 8; ++corner)
            if (((corner >> 1) & 1) == b) bone->mWeights[w++] = aiVertexWeight(corner, 1.0f);
        skin->mBones[b] = bone;
    }
    scene->mNumMeshes = 2;
    scene->mMeshes = new aiMesh* [2] { skin, BoxMesh({{0, 0, 0}, {1, 1, 1}}, "prop-box") };
    scene->mMeshes[1]->mMaterialIndex = 0;
    AddMaterials(*scene, {"rig.png"});

    auto* animation = new aiAnimation();
    animation->mName = "wave";
    // The exporter writes key times as seconds whatever the tick rate, so ticks are seconds here.
    animation->mTicksPerSecond = 1;
    animation->mDuration = 2;
    auto* channel = new aiNodeAnim();
    // Channels find their node by name, so this must match the name given to AddChild.
    channel->mNodeName = "arm";
    channel->mNumPositionKeys = 2;
    // The arm rises from y 0 to 3 in two seconds while x stays at its rest value of 10.
    channel->mPositionKeys = new aiVectorKey[2]{{0, aiVector3D(10, 0, 0)}, {2, aiVector3D(10, 3, 0)}};
    channel->mNumRotationKeys = 1;
    channel->mRotationKeys = new aiQuatKey[1]{{0, aiQuaternion()}};
    // The scale starts at the rest value of 2 and grows to 3, which gives the scale notice test
    // something to refuse.
    channel->mNumScalingKeys = 2;
    channel->mScalingKeys = new aiVectorKey[2]{{0, aiVector3D(2)}, {2, aiVector3D(3)}};
    animation->mNumChannels = 1;
    animation->mChannels = new aiNodeAnim* [1] { channel };
    scene->mNumAnimations = 1;
    scene->mAnimations = new aiAnimation* [1] { animation };
    return scene;
}

// 250 bones under the root, each moving one triangle of a skinned mesh.
std::unique_ptr<aiScene> ManyBonesScene(unsigned bones) {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("crowd");
    for (unsigned b = 0; b < bones; ++b)
        AddChild(scene->mRootNode, "bone" + std::to_string(b), Move(b, 0, 0));
    aiNode* body = AddChild(scene->mRootNode, "body", aiMatrix4x4());
    body->mNumMeshes = 1;
    body->mMeshes = new unsigned[1]{0};
    auto* mesh = new aiMesh();
    mesh->mName = "crowd-mesh";
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = 3 * bones;
    mesh->mVertices = new aiVector3D[3 * bones];
    mesh->mNumFaces = bones;
    mesh->mFaces = new aiFace[bones];
    mesh->mNumBones = bones;
    mesh->mBones = new aiBone*[bones];
    // Triangle b has vertices 3b to 3b + 2 to itself, so each vertex follows one bone with full
    // weight. For b = 2 these are vertices 6, 7 and 8 at x 2, 2.5 and 3.
    for (unsigned b = 0; b < bones; ++b) {
        const float x = static_cast<float>(b);
        mesh->mVertices[3 * b] = aiVector3D(x, 0, 0);
        mesh->mVertices[3 * b + 1] = aiVector3D(x + 0.5f, 1, 0);
        mesh->mVertices[3 * b + 2] = aiVector3D(x + 1, 0, 0);
        mesh->mFaces[b].mNumIndices = 3;
        mesh->mFaces[b].mIndices = new unsigned[3]{3 * b, 3 * b + 1, 3 * b + 2};
        auto* bone = new aiBone();
        bone->mName = "bone" + std::to_string(b);
        // The bone stands directly under an untransformed root at x = b, so its inverse is just
        // the opposite move.
        bone->mOffsetMatrix = Move(-x, 0, 0);
        bone->mNumWeights = 3;
        bone->mWeights = new aiVertexWeight[3]{{3 * b, 1}, {3 * b + 1, 1}, {3 * b + 2, 1}};
        mesh->mBones[b] = bone;
    }
    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh* [1] { mesh };
    AddMaterials(*scene, {""});
    return scene;
}

// Each test gets a fresh folder, report capture and model. The scene passes through a real file,
// so names and values are checked after both export and reading.
class Hierarchy : public ::testing::Test {
  protected:
    // Loads with children, as the `true` argument asks; the plain load test calls ReadModel itself
    // to pass false.
    bool Read(const aiScene& scene, FbxEncoding encoding = FbxEncoding::Ascii) {
        ExportScene(scene, encoding, files.Path("rig.fbx"));
        return ReadModel("raw:" + files.Path("rig.fbx"), 0, true, model);
    }
    int NodeIndex(const std::string& name) const {
        for (size_t i = 0; i < model.nodes.size(); ++i)
            if (model.nodes[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // The node of that name; an empty one (and a failure) when there is none.
    const NodeData& Node(const std::string& name) const {
        // Static, so the reference returned for a missing node stays valid and the test can go on
        // after the recorded failure.
        static const NodeData kNone;
        int index = NodeIndex(name);
        EXPECT_GE(index, 0) << "no node " << name;
        return index >= 0 ? model.nodes[index] : kNone;
    }
    // Returns the first skinned mesh; the rig has only one mesh with bones.
    const MeshData* SkinnedMesh() const {
        for (const MeshData& mesh : model.meshes)
            if (mesh.skinned) return &mesh;
        return nullptr;
    }

    ModelFiles files;
    ReportCapture reports;
    ModelData model;
};

TEST_F(Hierarchy, NodesComeBreadthFirstWithConsistentLinks) {
    ASSERT_TRUE(Read(*RigScene())) << reports.LastError();
    ASSERT_FALSE(model.nodes.empty());
    EXPECT_EQ(model.nodes[0].parent, -1);
    EXPECT_EQ(model.name, model.nodes[0].name);
    // Checks the links both ways: the parent's index is lower than the child's, and the parent
    // lists the child. A reader of the nodes can therefore go through them once in order and find
    // each parent already handled.
    for (size_t i = 1; i < model.nodes.size(); ++i) {
        const int parent = model.nodes[i].parent;
        ASSERT_GE(parent, 0);
        ASSERT_LT(parent, static_cast<int>(i)) << "a parent comes before its children";
        const std::vector<int>& siblings = model.nodes[parent].children;
        EXPECT_NE(std::find(siblings.begin(), siblings.end(), static_cast<int>(i)), siblings.end());
    }
    for (const char* name : {"arm", "hand", "body", "prop"})
        EXPECT_GE(NodeIndex(name), 0) << name;
    EXPECT_EQ(Node("hand").parent, NodeIndex("arm"));
}

// The hand sits at x 1 inside an arm scaled by 2, so its baked position is 1 * 2 = 2. The prop's z
// of 5 changes sign because the loaded model uses the other handedness.
TEST_F(Hierarchy, NodeScaleIsBakedIntoChildPositionsAndMeshes) {
    ASSERT_TRUE(Read(*RigScene()));
    const NodeData& arm = Node("arm");
    const NodeData& hand = Node("hand");
    EXPECT_NEAR(arm.position[0], 10, 1e-4f);
    // One unit along the arm, whose scale of 2 no bone can carry.
    EXPECT_NEAR(hand.position[0], 2, 1e-4f);
    const NodeData& prop = Node("prop");
    EXPECT_NEAR(prop.position[2], -5, 1e-4f) << "mirrored into the left-handed space";
    ASSERT_EQ(prop.meshes.size(), 1u);
    EXPECT_FALSE(model.meshes[prop.meshes[0]].skinned);
}

TEST_F(Hierarchy, SkinnedMeshIsBoundToTheSkeletonByName) {
    ASSERT_TRUE(Read(*RigScene()));
    const MeshData* skin = SkinnedMesh();
    ASSERT_NE(skin, nullptr);
    // No node may list a skinned mesh, while the plain prop box stays with its node.
    for (const NodeData& node : model.nodes)
        for (int mesh : node.meshes)
            EXPECT_FALSE(model.meshes[mesh].skinned) << "skinned meshes belong to the object";
    const VertexAttribData* weights = Attribute(*skin, "boneweights");
    const VertexAttribData* indices = Attribute(*skin, "boneindices");
    ASSERT_NE(weights, nullptr);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices->type, VertexAttribType::UByte);
    EXPECT_FALSE(indices->normalize);
    const VertexAttribData* position = Attribute(*skin, "position");
    const int arm = NodeIndex("arm"), hand = NodeIndex("hand");
    ASSERT_GE(arm, 0);
    ASSERT_GE(hand, 0);
    // Positions have three floats per vertex, weights and indices four entries. The skin spans y 0
    // to 2, so comparing with 1 separates lower from upper corners even if the vertices were split
    // or reordered. Bone indices are positions in model.nodes.
    for (std::uint32_t v = 0; v < skin->vertexCount; ++v) {
        // Lower corners follow the arm, upper corners the hand, each with its whole weight.
        const int expected = position->floats[3 * v + 1] < 1 ? arm : hand;
        EXPECT_EQ(indices->bytes[4 * v], expected) << "vertex " << v;
        EXPECT_FLOAT_EQ(weights->floats[4 * v], 1.0f);
        EXPECT_EQ(weights->floats[4 * v + 1], 0.0f);
    }
    EXPECT_TRUE(Node("arm").hasInverseBindPose);
    EXPECT_TRUE(Node("hand").hasInverseBindPose);
}

TEST_F(Hierarchy, AnimationKeysInSeconds) {
    ASSERT_TRUE(Read(*RigScene()));
    ASSERT_EQ(model.animations.size(), 1u);
    const AnimationData& wave = model.animations[0];
    EXPECT_NEAR(wave.duration, 2.0f, 1e-3f);
    const AnimationChannel* arm = nullptr;
    // Channels refer to nodes by index, so the arm's channel is found through its node's place in
    // the model.
    for (const AnimationChannel& channel : wave.channels)
        if (channel.node == NodeIndex("arm")) arm = &channel;
    ASSERT_NE(arm, nullptr);
    ASSERT_FALSE(arm->positions.empty());
    // The last key must keep both its time of 2 seconds and its height of 3.
    EXPECT_NEAR(arm->positions.back().time, 2.0f, 1e-3f);
    EXPECT_NEAR(arm->positions.back().value[1], 3, 1e-3f);
    ASSERT_FALSE(arm->rotations.empty());
}

// The arm's channel has two scale keys, yet the message must appear exactly once.
TEST_F(Hierarchy, ScaleKeysAreRefusedWithOneNotice) {
    ASSERT_TRUE(Read(*RigScene()));
    EXPECT_EQ(
        std::count(reports.messages.begin(), reports.messages.end(),
                   "Object animation contains scale values, scaling of bones is not supported and will be "
                   "ignored"),
        1);
}

TEST_F(Hierarchy, KeepsTwoHundredBonesAndWarnsOnce) {
    ASSERT_TRUE(Read(*ManyBonesScene(250))) << reports.LastError();
    // The scene has 252 nodes: the root, 250 bones and the body. All nodes count towards the
    // limit, not just those with weights.
    EXPECT_EQ(model.nodes.size(), 200u);
    EXPECT_EQ(std::count(reports.messages.begin(), reports.messages.end(),
                         "Orbix has a limit of 200 bones per object, extra bones will be ignored"),
              1);
    for (const MeshData& mesh : model.meshes) {
        const VertexAttribData* indices = Attribute(mesh, "boneindices");
        if (!indices) continue;
        // Vertices of bones beyond the limit must not keep an index outside the 200 nodes.
        for (std::uint8_t index : indices->bytes)
            ASSERT_LT(index, 200);
    }
}

// Uses the 64-bit binary encoding, so the skeleton and animation also pass through the re-encoder.
// Without children the meshes must survive, but nodes, animations and bone weights must not.
TEST_F(Hierarchy, PlainLoadFlattensTheTreeAndDropsBoneData) {
    ExportScene(*RigScene(), FbxEncoding::Binary7500, files.Path("rig.fbx"));
    ASSERT_TRUE(ReadModel("raw:" + files.Path("rig.fbx"), 0, false, model));
    EXPECT_TRUE(model.nodes.empty());
    EXPECT_TRUE(model.animations.empty());
    EXPECT_FALSE(model.meshes.empty());
    for (const MeshData& mesh : model.meshes) {
        EXPECT_FALSE(mesh.skinned);
        EXPECT_EQ(Attribute(mesh, "boneweights"), nullptr);
    }
}

} // namespace
} // namespace orbix::test

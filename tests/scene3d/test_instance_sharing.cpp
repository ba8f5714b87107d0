// Instances draw their source's geometry and collide with its tree, so they refuse every
// command that would change either; clones own copies of the vertices and bones and change
// alone.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "scene3d/Object3D.h"
#include "scene3d/ObjectCollisionAccess.h"
#include "scene3d/ObjectLoading.h"
#include "scene3d/ObjectRegistration.h"
#include "scene3d/Scene3DFixture.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix::test {
namespace {

using InstanceSharing = Scene3DFixture;

// Returns a copy of the floats, so a result taken before a command still holds the old vertices
// afterwards.
std::vector<float> Positions(uint32_t id) {
    return Objects().Find(id)->Meshes()[0]->geometry->Find(kAttribPosition)->floats;
}

// Null means the object takes no part in collision. The pointer is for comparing identity only:
// the view that shares ownership ends with this function, so the tree lives just as long as the
// objects keep it.
const CollisionTree* TreeOf(uint32_t id) {
    CollisionObjectView view;
    return GetCollisionObject(id, view) ? view.tree.get() : nullptr;
}

// Placed and scaled, so that folding the transform into the vertices would change them.
uint32_t PlacedCopy(uint32_t source, uint32_t (*copy)(uint32_t)) {
    // With a 2-unit box the copy spans 5 - 2 = 3 to 5 + 2 = 7 along x, while its vertices still
    // reach only from -1 to 1.
    const uint32_t id = copy(source);
    SetObjectPosition(id, 5, 0, 0);
    SetObjectScale(id, 2, 2, 2);
    return id;
}

struct GeometryCommand {
    // Has to match the command's spelling exactly, since the expected error text is built from it.
    const char* name;
    std::function<void(uint32_t)> apply;
    // True once the command has changed a (placed, 2-unit box) object that owns its geometry.
    std::function<bool(uint32_t)> changed;
};

// The expected numbers follow from PlacedCopy: fixing the pivot gives 1 * 2 + 5 = 7 and puts the
// position back to 0. The permanent scale gives 1 * 3 = 3, without the object's own scale of 2,
// because the size is measured on the vertices. Mesh indices start at 1, and with the box's one
// mesh switched off no tree remains.
const GeometryCommand kGeometryCommands[] = {
    {"FixObjectPivot", [](uint32_t id) { FixObjectPivot(id); },
     [](uint32_t id) { return GetObjectSizeMaxX(id) == 7 && GetObjectX(id) == 0; }},
    {"SetObjectScalePermanent", [](uint32_t id) { SetObjectScalePermanent(id, 3, 3, 3); },
     [](uint32_t id) { return GetObjectSizeMaxX(id) == 3; }},
    {"SetObjectMeshCollisionMode", [](uint32_t id) { SetObjectMeshCollisionMode(id, 1, 0); },
     [](uint32_t id) { return TreeOf(id) == nullptr; }},
};

// Runs each command on an instance first, where nothing may change, and then on a clone of the
// same source, where it must take effect. The second half guards the first: a command that did
// nothing at all would pass the instance checks.
TEST_F(InstanceSharing, InstancesRefuseGeometryCommandsThatClonesObey) {
    for (const GeometryCommand& command : kGeometryCommands) {
        SCOPED_TRACE(command.name);
        const uint32_t source = CreateObjectBox(2, 2, 2);
        const uint32_t instance = PlacedCopy(source, InstanceObject);
        // A second instance, never touched by the command, shows that a refusal leaves the other
        // users of the geometry alone too.
        const uint32_t sibling = InstanceObject(source);
        const std::vector<float> before = Positions(source);
        const CollisionTree* tree = TreeOf(source);
        // Stops here if there is no tree, since the comparisons below would otherwise hold between
        // null pointers.
        ASSERT_NE(tree, nullptr);

        // Building the objects comes before this, so the count of one error covers the command
        // alone.
        reports_.errors.clear();
        command.apply(instance);
        EXPECT_EQ(reports_.errors.size(), 1u);
        EXPECT_EQ(reports_.LastError(), std::string(command.name) + " cannot be used on instance objects");
        EXPECT_FALSE(command.changed(instance));
        EXPECT_EQ(Positions(source), before);
        // FixObjectPivot would set this to 0 if it reset the transform before noticing that the
        // object is an instance.
        EXPECT_EQ(GetObjectX(instance), 5) << "the instance keeps its own transform";
        // The mesh's own flag must survive as well, or the shared tree would still be there while
        // the instance's settings said otherwise.
        EXPECT_TRUE(Objects().Find(instance)->Meshes()[0]->HasFlag(Mesh::kCollision));
        for (uint32_t id : {source, instance, sibling})
            EXPECT_EQ(TreeOf(id), tree) << "one shared tree";

        // Copied only after the refused command, so it also starts from geometry that the instance
        // left intact.
        const uint32_t clone = PlacedCopy(source, CloneObject);
        reports_.errors.clear();
        command.apply(clone);
        EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
        EXPECT_TRUE(command.changed(clone));
        EXPECT_EQ(Positions(source), before) << "a clone's vertices are its own";
        EXPECT_EQ(TreeOf(source), tree);
        // Each pass starts with an empty scene, so objects of one command cannot affect the next.
        DeleteAllObjects();
    }
}

// The instance and the clone are both made before the change. Fixing the pivot folds x = 5 into
// the source's vertices, moving its far side from 1 to 6. The instance reports 6 at once, while
// the clone stays at 1.
TEST_F(InstanceSharing, TheSourcesGeometryChangesReachItsInstancesButNotItsClones) {
    const uint32_t source = CreateObjectBox(2, 2, 2);
    const uint32_t instance = InstanceObject(source);
    const uint32_t clone = CloneObject(source);
    SetObjectPosition(source, 5, 0, 0);
    FixObjectPivot(source);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(instance), 6);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(clone), 1);
    ASSERT_NE(TreeOf(source), nullptr);
    // Asking for the instance's tree after the change must lead to the rebuilt one; a tree
    // remembered from the time of instancing would no longer fit the vertices.
    EXPECT_EQ(TreeOf(instance), TreeOf(source)) << "the instance collides with the source's new tree";
    EXPECT_NE(TreeOf(clone), TreeOf(source));
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

// Parent and children are indices into the model's node list, with -1 for the root. Nothing here
// checks that the two directions agree, so a caller must keep them matching. Rotation and scale
// keep their defaults.
NodeData Node(const char* name, int parent, std::array<float, 3> position, std::vector<int> children) {
    NodeData node;
    node.name = name;
    node.parent = parent;
    node.position = position;
    node.children = std::move(children);
    return node;
}

// A rig loaded with children: rig → arm (x 10) → hand (x 1 further); rig → prop (z 5), which
// carries a plain triangle as a child object. The rig itself holds one skinned triangle.
uint32_t LoadRig() {
    // Both meshes use this triangle. Only mesh 0 is marked as skinned; mesh 1 hangs from node 3
    // and becomes the child object.
    MeshData triangle;
    triangle.vertexCount = 3;
    const std::vector<float> corners{0, 0, 0, 0, 1, 0, 1, 0, 0};
    triangle.attributes.push_back({"position", VertexAttribType::Float, 3, false, corners, {}});
    triangle.indices = {0, 1, 2};
    ModelData model;
    model.name = "rig";
    model.meshes = {triangle, triangle};
    model.meshes[0].skinned = true;
    // The indices follow list order: 0 rig, 1 arm, 2 hand, 3 prop. Inserting a node in the middle
    // would mean renumbering the parents, the children and the mesh assignment below.
    model.nodes = {Node("rig", -1, {0, 0, 0}, {1, 3}), Node("arm", 0, {10, 0, 0}, {2}),
                   Node("hand", 1, {1, 0, 0}, {}), Node("prop", 0, {0, 0, 5}, {})};
    model.nodes[3].meshes = {1};
    const uint32_t id =
        CreateAutoObject({"", "", ""}, [&](Object3D& o) { BuildObjectFromModel(o, model, true); });
    // Runs after the object has been created under its ID, and looks it up again to attach the
    // child objects.
    AttachModelHierarchy(*Objects().Find(id), model);
    return id;
}

// A missing name is recorded as a failure but does not stop the test, so the first bone is
// returned to keep the reference valid. The object must therefore have at least one bone.
Bone3D& BoneNamed(const Object3D& object, const std::string& name) {
    for (const auto& bone : object.bones)
        if (bone->name == name) return *bone;
    ADD_FAILURE() << "no bone " << name;
    return *object.bones.front();
}

TEST_F(InstanceSharing, ClonesOfSkinnedModelsCopyTheirBones) {
    const uint32_t rig = LoadRig();
    Object3D& source = *Objects().Find(rig);
    ASSERT_EQ(source.bones.size(), 4u);
    const uint32_t clone = CloneObject(rig);
    // Moves only the clone, so that world positions tell which tree a bone belongs to: a bone
    // still hanging from the source would show y = 0.
    SetObjectPosition(clone, 0, 100, 0);
    Object3D& copy = *Objects().Find(clone);
    ASSERT_EQ(copy.bones.size(), source.bones.size());
    for (size_t i = 0; i < copy.bones.size(); ++i) {
        const Bone3D& bone = *copy.bones[i];
        SCOPED_TRACE(bone.name);
        EXPECT_EQ(bone.name, source.bones[i]->name);
        // Equal names and positions could also come from shared bones, so the addresses have to
        // differ.
        EXPECT_NE(&bone, source.bones[i].get());
        EXPECT_EQ(bone.LocalPosition(), source.bones[i]->LocalPosition());
    }
    // The same tree, hung from the clone.
    const auto parentOf = [&copy](const char* name) { return BoneNamed(copy, name).Parent(); };
    // The root bone's parent is the object itself, which is how moving the clone moves all of its
    // bones.
    EXPECT_EQ(parentOf("rig"), &copy);
    EXPECT_EQ(parentOf("arm"), &BoneNamed(copy, "rig"));
    EXPECT_EQ(parentOf("hand"), &BoneNamed(copy, "arm"));
    EXPECT_EQ(parentOf("prop"), &BoneNamed(copy, "rig"));
    // 0 + 10 + 1 = 11 along x from the rig, arm and hand, and y = 100 from the clone's position.
    EXPECT_EQ(BoneNamed(copy, "hand").GetWorldPosition(), (Vec3{11, 100, 0}));
    EXPECT_EQ(BoneNamed(source, "hand").GetWorldPosition(), (Vec3{11, 0, 0}));
    // Child objects are not copied: the prop bone of the clone carries nothing.
    EXPECT_EQ(BoneNamed(source, "prop").Children().size(), 1u);
    EXPECT_TRUE(BoneNamed(copy, "prop").Children().empty());

    // From here on the reference to the source is dead and only the copy may be used. Moving the
    // arm to 20 then has to carry the copied hand to 20 + 1 = 21.
    DeleteObject(rig);
    BoneNamed(copy, "arm").SetNodePosition({20, 0, 0});
    EXPECT_EQ(BoneNamed(copy, "hand").GetWorldPosition(), (Vec3{21, 100, 0})) << "they outlive the source";
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

} // namespace
} // namespace orbix::test

// The tree over a shape's faces: leaves of at most the leaf size, every usable face in
// exactly one leaf, boxes that hold their faces, the radius, and dropped degenerate faces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CollisionShapes.h"
#include "scene3d/collision/CollisionTree.h"

namespace orbix::test {
namespace {

bool BoxHolds(const CollisionNode& node, Vec3 p) {
    return p.x >= node.min.x && p.x <= node.max.x && p.y >= node.min.y && p.y <= node.max.y &&
           p.z >= node.min.z && p.z <= node.max.z;
}

struct TreeWalk {
    size_t facesInLeaves = 0;
    size_t leaves = 0;
    int depth = 0;
};

// Checks every node's box against everything below it and counts faces per leaf.
void Check(const CollisionTree& tree, uint32_t index, int depth, TreeWalk& walk) {
    const CollisionNode& node = tree.Nodes()[index];
    walk.depth = std::max(walk.depth, depth);
    if (node.IsLeaf()) {
        EXPECT_LE(node.faceCount, static_cast<uint32_t>(tree.LeafSize()));
        EXPECT_GT(node.faceCount, 0u);
        for (uint32_t i = 0; i < node.faceCount; ++i) {
            const CollisionFace& f = tree.Faces()[node.first + i];
            EXPECT_TRUE(BoxHolds(node, f.a) && BoxHolds(node, f.b) && BoxHolds(node, f.c));
        }
        walk.facesInLeaves += node.faceCount;
        ++walk.leaves;
        return;
    }
    for (uint32_t child : {node.first, node.second}) {
        const CollisionNode& c = tree.Nodes()[child];
        EXPECT_TRUE(BoxHolds(node, c.min) && BoxHolds(node, c.max)) << "child box pokes out of its parent";
        Check(tree, child, depth + 1, walk);
    }
}

TEST(CollisionTree, LeavesHoldEveryFaceOnceWithinTheirBoxes) {
    // 16 × 32 quads less one triangle of each quad at the poles: 960 faces.
    const Corners sphere = SphereCorners(50, 16, 32);
    ASSERT_EQ(sphere.size(), 960u * 3);
    auto tree = BuildCollisionTree(sphere);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->LeafSize(), 8);
    EXPECT_EQ(tree->Faces().size(), 1024u - 64u);
    TreeWalk walk;
    Check(*tree, 0, 0, walk);
    EXPECT_EQ(walk.facesInLeaves, tree->Faces().size());
    // Balanced splits: about log2(960 / 8) levels, not a list.
    EXPECT_LE(walk.depth, 12);
    EXPECT_NEAR(tree->Radius(), 50.0f, 1e-3f);
}

TEST(CollisionTree, RadiusIsTheFarthestCornerFromTheOrigin) {
    auto tree = BuildCollisionTree(BoxCorners({-1, -2, -3}, {4, 5, 6}));
    ASSERT_NE(tree, nullptr);
    EXPECT_NEAR(tree->Radius(), std::sqrt(16.0f + 25 + 36), 1e-4f);
    EXPECT_EQ(tree->Faces().size(), 12u);
}

TEST(CollisionTree, SmallLeafSizesAreRaisedToTwo) {
    auto tree = BuildCollisionTree(BoxCorners({-1, -1, -1}, {1, 1, 1}), 1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->LeafSize(), 2);
    TreeWalk walk;
    Check(*tree, 0, 0, walk);
    EXPECT_EQ(walk.facesInLeaves, 12u);
}

TEST(CollisionTree, CoincidentFacesAreDealtAlternately) {
    // Forty copies of one triangle: no split separates them, so they are dealt in turn.
    Corners same;
    for (int i = 0; i < 40; ++i)
        same.insert(same.end(), {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}});
    auto tree = BuildCollisionTree(same);
    ASSERT_NE(tree, nullptr);
    TreeWalk walk;
    Check(*tree, 0, 0, walk);
    EXPECT_EQ(walk.facesInLeaves, 40u);
    EXPECT_LE(walk.depth, 3);
}

TEST(CollisionTree, DegenerateTrianglesAreDroppedAndNothingLeftGivesNoTree) {
    const Corners degenerate = {
        {0, 0, 0}, {0, 0, 0},       {1, 0, 0}, // two corners at one place
        {0, 0, 0}, {1, 0, 0},       {2, 0, 0}, // corners on one line
        {0, 0, 0}, {0.0005f, 0, 0}, {0, 1, 0}, // one edge shorter than 1e-3
    };
    EXPECT_EQ(BuildCollisionTree(degenerate), nullptr);
    EXPECT_EQ(BuildCollisionTree(Corners{}), nullptr);
    Corners withOne = degenerate;
    withOne.insert(withOne.end(), {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}});
    auto tree = BuildCollisionTree(withOne);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Faces().size(), 1u);
}

TEST(CollisionTree, FaceNormalFollowsTheWindingRule) {
    // (c - a) × (b - a) = (1,0,0) × (0,1,0) = +Z.
    auto face = MakeCollisionFace({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->normal, (Vec3{0, 0, 1}));
    EXPECT_FLOAT_EQ(face->distance, 0.0f);
    EXPECT_TRUE(PointInsideFace(*face, {0.2f, 0.2f, 0}));
    EXPECT_FALSE(PointInsideFace(*face, {0.6f, 0.6f, 0}));
    // A mirroring scale keeps the face looking out of the mirrored shape.
    auto mirrored = ScaledCollisionFace(*face, {1, 1, -2});
    ASSERT_TRUE(mirrored.has_value());
    EXPECT_EQ(mirrored->normal, (Vec3{0, 0, -1}));
    EXPECT_TRUE(PointInsideFace(*mirrored, {0.2f, 0.2f, 0}));
}

} // namespace
} // namespace orbix::test

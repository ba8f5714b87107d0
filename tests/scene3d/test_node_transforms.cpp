// Node conventions: Euler order, parenting, look-at and the forced-world flags.
#include <gtest/gtest.h>

#include <cmath>

#include "scene3d/Node.h"

namespace orbix {
namespace {

// The tolerance is absolute and applies to each component. Failures do not end the test, so one
// run can show several wrong components.
void ExpectVec(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A node that counts its change notifications.
class CountingNode : public Node {
  public:
    // Replaces the base hook without calling it; the tests use only the count.
    void TransformChanged() override { ++changes; }
    int changes = 0;
};

// Two axes are enough to pin down a rotation, as the third follows from them. Checking forward
// alone would miss a wrong roll.
struct EulerCase {
    Vec3 angles;
    Vec3 forward; // where +Z ends up
    Vec3 up;      // where +Y ends up
};

class EulerAxes : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAxes, TurnTheAxesAsTheConventionSays) {
    const EulerCase& c = GetParam();
    Node node;
    node.SetNodeRotation(QuatFromEuler(c.angles.x, c.angles.y, c.angles.z));
    ExpectVec(QuatRotateVector(node.GetWorldRotation(), {0, 0, 1}), c.forward);
    ExpectVec(QuatRotateVector(node.GetWorldRotation(), {0, 1, 0}), c.up);
}

// The mixed case {45, 90, 0} shows the order. Pitch first tips +Z to (0, -0.707, 0.707), then yaw
// swings its z part onto +X, giving (0.707, -0.707, 0). With yaw first, +Z would lie along the X
// axis and the pitch could not tip it.
INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerAxes,
    ::testing::Values(
        // Positive X pitches the view down; positive Y turns right; positive Z rolls +X to +Y.
        EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        // Z first, then X, then Y, about fixed axes: the roll does not move +Z, the pitch
        // tips it down, the yaw swings the tipped axis.
        EulerCase{{45, 90, 0}, {0.70710677f, -0.70710677f, 0}, {0.70710677f, 0.70710677f, 0}},
        EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 0, 1}}, EulerCase{{90, 0, 90}, {0, -1, 0}, {-1, 0, 0}}));

TEST(NodeTransforms, ParentingThreeDeepComposesScaleRotationAndPosition) {
    // The nodes live on the stack and are linked by plain pointers, so a parent does not own its
    // children.
    Node a, b, c;
    a.AddChild(&b);
    b.AddChild(&c);
    a.SetNodePosition({10, 0, 0});
    a.SetNodeRotation(QuatFromEuler(0, 90, 0));
    a.SetNodeScale({2, 2, 2});
    b.SetNodePosition({0, 0, 1}); // a's +Z is world +X, scaled by 2
    c.SetNodePosition({0, 1, 0});
    // A node's scale applies to what hangs below it, not to its own position: c ends 1 * 2 = 2
    // above b, and its factor of 3 shows only in the world scale.
    c.SetNodeScale({1, 3, 1});
    ExpectVec(b.GetWorldPosition(), {12, 0, 0});
    ExpectVec(c.GetWorldPosition(), {12, 2, 0});
    ExpectVec(c.GetWorldScale(), {2, 6, 2});
    ExpectVec(QuatRotateVector(c.GetWorldRotation(), {0, 0, 1}), {1, 0, 0});

    // A change high up reaches the grandchild on its next query.
    a.SetNodePosition({0, 5, 0});
    // The world values were already read once above, so a result kept from then would show here. b
    // moves to (2, 5, 0), and c is 2 above it.
    ExpectVec(c.GetWorldPosition(), {2, 7, 0});
}

// Removal fills the gap with the last child instead of shifting the rest, so the order of children
// is not kept. Code that removes while walking by index must look at the same index again.
TEST(NodeTransforms, RemovingTheFirstOfThreeChildrenMovesTheLastIntoItsPlace) {
    Node parent, first, second, third;
    parent.AddChild(&first);
    parent.AddChild(&second);
    parent.AddChild(&third);
    first.RemoveFromParent();
    ASSERT_EQ(parent.Children().size(), 2u);
    EXPECT_EQ(parent.Children()[0], &third);
    EXPECT_EQ(parent.Children()[1], &second);
}

// The dying parent unlinks its children, or the child would keep a dangling pointer. The child
// keeps its local position, not its place in the world, so it jumps from 6 back to 1.
TEST(NodeTransforms, DestroyingAParentLeavesChildrenInTheWorld) {
    Node child;
    {
        Node parent;
        parent.SetNodePosition({5, 0, 0});
        parent.AddChild(&child);
        child.SetNodePosition({1, 0, 0});
        ExpectVec(child.GetWorldPosition(), {6, 0, 0});
    }
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectVec(child.GetWorldPosition(), {1, 0, 0});
}

struct LookCase {
    Vec3 from, target;
    Vec3 forward;
};

class LookAt : public ::testing::TestWithParam<LookCase> {};

// Only the forward axis is compared. For the third target the offset is (0, -10, 20) with length
// 22.36, which gives (0, -0.447, 0.894).
TEST_P(LookAt, PointsPlusZAtTheTarget) {
    const LookCase& c = GetParam();
    Node node;
    node.SetNodePosition(c.from);
    node.LookAt(c.target, 0);
    ExpectVec(QuatRotateVector(node.GetWorldRotation(), {0, 0, 1}), c.forward);
}

INSTANTIATE_TEST_SUITE_P(Targets, LookAt,
                         ::testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}, {0, 0, 1}},
                                           LookCase{{0, 0, 0}, {-3, 0, 0}, {-1, 0, 0}},
                                           LookCase{{0, 10, -20}, {0, 0, 0}, {0, -0.4472136f, 0.8944272f}},
                                           // Straight up: pitch −90, yaw atan2(0, 0) = 0.
                                           LookCase{{1, 1, 1}, {1, 9, 1}, {0, 1, 0}}));

// The target is a world position, so the child's local rotation has to undo the parent's quarter
// turn. Storing the world direction as a local one would leave the child facing +X.
TEST(NodeTransforms, LookAtUnderATurnedParentGivesTheWorldDirection) {
    Node parent, child;
    parent.SetNodeRotation(QuatFromEuler(0, 90, 0));
    parent.AddChild(&child);
    child.LookAt({0, 0, 10}, 0);
    ExpectVec(QuatRotateVector(child.GetWorldRotation(), {0, 0, 1}), {0, 0, 1});
}

TEST(NodeTransforms, SettingTheSameValuesDoesNotNotify) {
    CountingNode node;
    node.SetNodePosition({1, 2, 3});
    // Taken after the first call, so the test does not depend on how many notifications a real
    // change causes. The rotation and scale set below equal the values a new node starts with.
    const int after = node.changes;
    node.SetNodePosition({1, 2, 3});
    node.SetNodeRotation({});
    node.SetNodeScale({1, 1, 1});
    EXPECT_EQ(node.changes, after);
}

TEST(NodeTransforms, ForcedWorldValuesIgnoreSettersUntilReleased) {
    Node parent, node;
    parent.SetNodePosition({10, 0, 0});
    parent.AddChild(&node);
    // A forced value takes the place of the one worked out from the parent. While it is in force,
    // neither the node's own setters nor a moving parent may shift the result.
    node.OverrideWorldPosition({1, 2, 3});
    node.OverrideWorldRotation(QuatFromEuler(0, 90, 0));
    node.SetNodePosition({50, 50, 50});
    node.SetNodeRotation({});
    parent.SetNodePosition({20, 0, 0});
    ExpectVec(node.GetWorldPosition(), {1, 2, 3});
    ExpectVec(QuatRotateVector(node.GetWorldRotation(), {0, 0, 1}), {1, 0, 0});
    // Scale is not forced: it still follows the parent.
    parent.SetNodeScale({2, 2, 2});
    ExpectVec(node.GetWorldScale(), {2, 2, 2});

    // Releasing keeps the node where it was forced to be and works out the local position from
    // that. With the parent at x = 20 and scale 2, x is (1 - 20) / 2 = -9.5, y is 2 / 2 = 1 and z
    // is 3 / 2 = 1.5.
    node.ReleaseWorldOverride();
    ExpectVec(node.GetWorldPosition(), {1, 2, 3});
    ExpectVec(node.LocalPosition(), {-9.5f, 1, 1.5f});
    // Setters work again after the release, and local zero is the parent's own position.
    node.SetNodePosition({0, 0, 0});
    ExpectVec(node.GetWorldPosition(), {20, 0, 0});
}

TEST(NodeTransforms, PushingTheTransformKeepsChildrenInPlace) {
    Node parent, child;
    parent.SetNodePosition({3, 0, 0});
    parent.SetNodeRotation(QuatFromEuler(0, 90, 0));
    parent.SetNodeScale({2, 2, 2});
    parent.AddChild(&child);
    child.SetNodePosition({0, 0, 1});
    const Vec3 before = child.GetWorldPosition();
    // Must come before the parent is reset, as it needs the old transform to fold into the child.
    // The child's local position becomes its world position (5, 0, 0), from 3 + 2 * 1 along the
    // turned axis.
    parent.PushTransformToChildren();
    parent.SetNodePosition({});
    parent.SetNodeRotation({});
    parent.SetNodeScale({1, 1, 1});
    ExpectVec(child.GetWorldPosition(), before);
}

struct AngleCase {
    Vec3 angles;
    Vec3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<AngleCase> {};

// Angles survive the trip through a quaternion only up to their range. Y comes back as 0 to 360,
// so -90 reads as 270, while X and Z keep their sign, as -20 and -170 show.
TEST_P(EulerReadBack, GivesTheAnglesInTheirRanges) {
    const AngleCase& c = GetParam();
    const Quat q = QuatFromEuler(c.angles.x, c.angles.y, c.angles.z);
    EXPECT_NEAR(QuatAngleX(q), c.readBack.x, 0.05f);
    EXPECT_NEAR(QuatAngleY(q), c.readBack.y, 0.05f);
    EXPECT_NEAR(QuatAngleZ(q), c.readBack.z, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerReadBack,
                         ::testing::Values(AngleCase{{0, -90, 0}, {0, 270, 0}},
                                           AngleCase{{30, 40, 50}, {30, 40, 50}},
                                           AngleCase{{-20, 200, -170}, {-20, 200, -170}},
                                           AngleCase{{-45, 350, 179}, {-45, 350, 179}}));

} // namespace
} // namespace orbix

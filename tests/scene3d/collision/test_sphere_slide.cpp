// The sphere slide inside a room whose walls face inward: resting against one wall, along a
// wall, into the crease of two walls and the corner of three.
#include <gtest/gtest.h>

#include <cmath>

#include "CastQueries.h"
#include "CollisionShapes.h"

namespace orbix::test {
namespace {

constexpr float kRadius = 10;
// The resting place stands one radius plus 1e-4 (and 1e-5 of each coordinate's size) off a wall.
constexpr float kRest = kRadius + 1e-4f;
constexpr float kRestTolerance = 6e-4f;

// The room spans −100..0 on every axis, so its walls at 0 face −X, −Y and −Z.
class SphereSlide : public ::testing::Test {
  protected:
    std::vector<Placed> room_{{BuildCollisionTree(RoomCorners({-100, -100, -100}, {0, 0, 0})), {}, 9}};
    CollisionResults results_;

    const CollisionHit& Rest() const { return *results_.Slot(0); }
};

TEST_F(SphereSlide, StopsOneRadiusFromTheWallItMovesInto) {
    ASSERT_TRUE(Slide(results_, room_, {-50, -50, -50}, {50, -50, -50}, kRadius));
    EXPECT_EQ(results_.HitCount(), 1);
    EXPECT_EQ(Rest().hitId, 9u);
    EXPECT_NEAR(Rest().slide.x, -kRest, kRestTolerance);
    EXPECT_GE(-Rest().slide.x, kRest - 1e-5f);
    EXPECT_NEAR(Rest().slide.y, -50, 1e-3f);
    EXPECT_NEAR(Rest().slide.z, -50, 1e-3f);
    EXPECT_NEAR(Rest().normal.x, -1, 1e-5f);
}

TEST_F(SphereSlide, GlidesAlongAWallToTheEndsOtherCoordinates) {
    ASSERT_TRUE(Slide(results_, room_, {-50, -50, -50}, {50, -45, -20}, kRadius));
    EXPECT_EQ(results_.HitCount(), 1);
    EXPECT_NEAR(Rest().slide.x, -kRest, kRestTolerance);
    EXPECT_NEAR(Rest().slide.y, -45, 1e-3f);
    EXPECT_NEAR(Rest().slide.z, -20, 1e-3f);
    // Slot 1 keeps the contact the slide started from.
    EXPECT_NEAR(results_.Slot(1)->point.x, -kRest, kRestTolerance);
}

TEST_F(SphereSlide, EndsInTheCreaseOfTwoWallsAndMovesOnAlongIt) {
    ASSERT_TRUE(Slide(results_, room_, {-50, -50, -50}, {50, -40, 60}, kRadius));
    EXPECT_EQ(results_.HitCount(), 2);
    EXPECT_NEAR(Rest().slide.x, -kRest, kRestTolerance);
    EXPECT_NEAR(Rest().slide.z, -kRest, kRestTolerance);
    EXPECT_NEAR(Rest().slide.y, -40, 1e-3f);
    // The two contacts are the two walls, in the order they were met.
    EXPECT_NEAR(std::fabs(results_.Slot(1)->normal.x) + std::fabs(results_.Slot(2)->normal.x), 1, 1e-5f);
    EXPECT_NEAR(std::fabs(results_.Slot(1)->normal.z) + std::fabs(results_.Slot(2)->normal.z), 1, 1e-5f);
}

TEST_F(SphereSlide, StopsInTheCornerOfThreeWalls) {
    ASSERT_TRUE(Slide(results_, room_, {-50, -60, -70}, {60, 50, 40}, kRadius));
    EXPECT_EQ(results_.HitCount(), 3);
    EXPECT_NEAR(Rest().slide.x, -kRest, kRestTolerance);
    EXPECT_NEAR(Rest().slide.y, -kRest, kRestTolerance);
    EXPECT_NEAR(Rest().slide.z, -kRest, kRestTolerance);
    // Nothing of the movement is left after the third contact but the lift off the walls.
    const Vec3 left = Rest().slide - results_.Slot(3)->point;
    EXPECT_LT(Length(left), 1e-3f);
}

TEST_F(SphereSlide, RestsOnTheSameSpotWhenPushedOnFromThere) {
    ASSERT_TRUE(Slide(results_, room_, {-50, -50, -50}, {50, -50, -50}, kRadius));
    const Vec3 rest = Rest().slide;
    ASSERT_TRUE(Slide(results_, room_, rest, rest + Vec3{20, 0, 0}, kRadius));
    EXPECT_NEAR(Rest().slide.x, rest.x, kRestTolerance);
}

TEST_F(SphereSlide, AFreeMoveHitsNothingAndAShapeAroundTheStartDoesNotHoldIt) {
    EXPECT_FALSE(Slide(results_, room_, {-50, -50, -50}, {-40, -30, -60}, kRadius));
    EXPECT_EQ(results_.HitCount(), 0);
    // A closed ball around the start, like the ship's own sphere: its outward faces let it go.
    const std::vector<Placed> ball{{BuildCollisionTree(SphereCorners(5, 8, 16)), {{-50, -50, -50}}, 3}};
    EXPECT_FALSE(Slide(results_, ball, {-50, -50, -50}, {-50, -50, 20}, 1));
}

TEST_F(SphereSlide, RaisesTheCapacityToFourSlots) {
    CollisionResults small(1);
    ASSERT_TRUE(Slide(small, room_, {-50, -50, -50}, {50, -50, -50}, kRadius));
    EXPECT_EQ(small.Capacity(), 4);
}

} // namespace
} // namespace orbix::test

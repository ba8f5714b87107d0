// Ray and sphere casts against boxes and spheres: hits, misses, grazing edges, starting
// inside, scaled, rotated and several objects; the finished result's derived values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CastQueries.h"
#include "CollisionShapes.h"

namespace orbix::test {
namespace {

// A finished hit point stands off the surface by 1e-4 plus 1e-5 of each coordinate's size.
constexpr float kLift = 1e-3f;

std::shared_ptr<const CollisionTree> Box20() {
    return BuildCollisionTree(BoxCorners({-10, -10, -10}, {10, 10, 10}));
}

struct CastCase {
    std::string name;
    CollisionTransform placed;
    Vec3 start, end;
    float radius; // 0: a ray
    bool hits;
    Vec3 point; // expected hit point (the sphere centre for spheres)
    Vec3 normal;
    float distance;
};

void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxCast : public ::testing::TestWithParam<CastCase> {};

TEST_P(BoxCast, HitsWhereTheWorldSurfaceLies) {
    const CastCase& c = GetParam();
    CollisionResults results;
    const uint32_t hit = Cast(results, {{Box20(), c.placed, 42}}, c.start, c.end, c.radius);
    if (!c.hits) {
        EXPECT_EQ(hit, 0u);
        EXPECT_EQ(results.HitCount(), 0);
        return;
    }
    ASSERT_EQ(hit, 42u);
    const CollisionHit& h = *results.Slot(0);
    EXPECT_EQ(results.HitCount(), 1);
    EXPECT_NEAR(h.distance, c.distance, 1e-3f);
    EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(h.normal.z, c.normal.z, 1e-4f);
    EXPECT_NEAR(h.point.x, c.point.x, kLift);
    EXPECT_NEAR(h.point.y, c.point.y, kLift);
    EXPECT_NEAR(h.point.z, c.point.z, kLift);
}

const Quat kNoTurn{};
const float kDiagonal = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Rays, BoxCast,
    ::testing::Values(
        CastCase{"head_on", {}, {-50, 0, 0}, {50, 0, 0}, 0, true, {-10, 0, 0}, {-1, 0, 0}, 40},
        CastCase{"from_above", {}, {3, 60, -2}, {3, -60, -2}, 0, true, {3, 10, -2}, {0, 1, 0}, 50},
        CastCase{"passes_beside", {}, {-50, 11, 0}, {50, 11, 0}, 0, false, {}, {}, 0},
        CastCase{"stops_short", {}, {-50, 0, 0}, {-10.5f, 0, 0}, 0, false, {}, {}, 0},
        // Along the top face's plane: the top face is edge-on, the side face is met on its edge.
        CastCase{"grazes_top_edge", {}, {-50, 10, 0}, {50, 10, 0}, 0, true, {-10, 10, 0}, {-1, 0, 0}, 40},
        CastCase{"just_above_top_edge", {}, {-50, 10.01f, 0}, {50, 10.01f, 0}, 0, false, {}, {}, 0},
        CastCase{"starts_inside_pointing_out", {}, {0, 0, 0}, {50, 0, 0}, 0, false, {}, {}, 0},
        CastCase{"starts_behind_far_side", {}, {50, 0, 0}, {100, 0, 0}, 0, false, {}, {}, 0},
        CastCase{"scaled_by_2",
                 {{}, kNoTurn, {2, 2, 2}},
                 {-50, 0, 0},
                 {50, 0, 0},
                 0,
                 true,
                 {-20, 0, 0},
                 {-1, 0, 0},
                 30},
        CastCase{"moved",
                 {{100, 5, 0}, kNoTurn, {1, 1, 1}},
                 {0, 0, 0},
                 {200, 0, 0},
                 0,
                 true,
                 {90, 0, 0},
                 {-1, 0, 0},
                 90},
        // Stretched 3× along local Y, then local Y turned onto world −X: 30 units deep in X.
        CastCase{"stretched_and_turned",
                 {{100, 0, 0}, QuatAboutZ(90), {1, 3, 1}},
                 {0, 0, 0},
                 {200, 0, 0},
                 0,
                 true,
                 {70, 0, 0},
                 {-1, 0, 0},
                 70},
        // Turned 45° about Y: a vertical edge faces the ray; the face met has a diagonal normal.
        CastCase{"turned_45",
                 {{100, 0, 0}, QuatAboutY(45), {1, 1, 1}},
                 {0, 0, 2},
                 {200, 0, 2},
                 0,
                 true,
                 {100 - 10 * kDiagonal + 2, 0, 2},
                 {-1 / kDiagonal, 0, 1 / kDiagonal},
                 100 - 10 * kDiagonal + 2}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Spheres, BoxCast,
    ::testing::Values(
        CastCase{"head_on", {}, {-50, 0, 0}, {50, 0, 0}, 5, true, {-15, 0, 0}, {-1, 0, 0}, 35},
        CastCase{"passes_beside", {}, {-50, 15.5f, 0}, {50, 15.5f, 0}, 5, false, {}, {}, 0},
        // Passing 4 above the top face: the sphere's side catches the top edge (−10, 10, 0).
        CastCase{
            "catches_top_edge", {}, {-50, 14, 0}, {50, 14, 0}, 5, true, {-13, 14, 0}, {-0.6f, 0.8f, 0}, 37},
        // Diagonal towards a box corner from far away: the corner point is what stops it.
        CastCase{"meets_corner",
                 {},
                 {-50, -50, -50},
                 {0, 0, 0},
                 3,
                 true,
                 {-10 - std::sqrt(3.0f), -10 - std::sqrt(3.0f), -10 - std::sqrt(3.0f)},
                 {-1 / std::sqrt(3.0f), -1 / std::sqrt(3.0f), -1 / std::sqrt(3.0f)},
                 40 * std::sqrt(3.0f) - 3},
        CastCase{"starts_inside_moving_out", {}, {0, 0, 0}, {50, 0, 0}, 5, false, {}, {}, 0},
        CastCase{"stops_short", {}, {-50, 0, 0}, {-16, 0, 0}, 5, false, {}, {}, 0},
        CastCase{"scaled_by_2",
                 {{}, kNoTurn, {2, 2, 2}},
                 {-50, 0, 0},
                 {50, 0, 0},
                 5,
                 true,
                 {-25, 0, 0},
                 {-1, 0, 0},
                 25},
        CastCase{"stretched_and_turned",
                 {{100, 0, 0}, QuatAboutZ(90), {1, 3, 1}},
                 {0, 0, 0},
                 {200, 0, 0},
                 5,
                 true,
                 {65, 0, 0},
                 {-1, 0, 0},
                 65}),
    [](const auto& info) { return info.param.name; });

TEST(Casts, TheNearerOfTwoObjectsWinsWhateverTheOrder) {
    auto box = Box20();
    const Placed nearBox{box, {{50, 0, 0}}, 8}, farBox{box, {{100, 0, 0}}, 7};
    for (float radius : {0.0f, 2.0f}) {
        for (const auto& scene :
             {std::vector<Placed>{farBox, nearBox}, std::vector<Placed>{nearBox, farBox}}) {
            CollisionResults results;
            EXPECT_EQ(Cast(results, scene, {0, 0, 0}, {200, 0, 0}, radius), 8u) << "radius " << radius;
            EXPECT_EQ(results.HitCount(), 1);
            EXPECT_NEAR(results.Slot(0)->distance, 40 - radius, 1e-3f);
        }
    }
}

TEST(Casts, AScaledObjectIsPrunedByWorldDistanceNotLocal) {
    // The scaled box is nearer in world units although its local distance would be larger.
    auto box = Box20();
    CollisionResults results;
    const std::vector<Placed> scene = {{box, {{60, 0, 0}}, 1}, {box, {{70, 0, 0}, {}, {4, 4, 4}}, 2}};
    EXPECT_EQ(Cast(results, scene, {0, 0, 0}, {200, 0, 0}), 2u);
    EXPECT_NEAR(results.Slot(0)->distance, 30, 1e-3f);
}

TEST(Casts, ARayFromInsideOneBoxHitsTheNextOneOnly) {
    auto box = Box20();
    CollisionResults results;
    EXPECT_EQ(Cast(results, {{box, {}, 1}, {box, {{40, 0, 0}}, 2}}, {0, 0, 0}, {100, 0, 0}), 2u);
    EXPECT_NEAR(results.Slot(0)->point.x, 30, kLift);
}

TEST(Casts, SpheresHitTheOutsideOfASphereObject) {
    auto ball = BuildCollisionTree(SphereCorners(20, 24, 48));
    CollisionResults results;
    ASSERT_EQ(Cast(results, {{ball, {{0, 0, 100}}, 3}}, {0, 0, 0}, {0, 0, 200}), 3u);
    // The faceted surface lies a little inside the round one.
    EXPECT_NEAR(results.Slot(0)->point.z, 80, 0.3f);
    EXPECT_NEAR(results.Slot(0)->normal.z, -1, 0.01f);
    ASSERT_EQ(Cast(results, {{ball, {{0, 0, 100}}, 3}}, {0, 0, 0}, {0, 0, 200}, 4), 3u);
    EXPECT_NEAR(results.Slot(0)->point.z, 76, 0.3f);
    EXPECT_EQ(Cast(results, {{ball, {{0, 0, 100}}, 3}}, {0, 25, 0}, {0, 25, 200}, 4), 0u);
    // From the centre of the hollow ball nothing stops the ray or the sphere.
    EXPECT_EQ(Cast(results, {{ball, {{0, 0, 100}}, 3}}, {0, 0, 100}, {0, 0, 200}), 0u);
    EXPECT_EQ(Cast(results, {{ball, {{0, 0, 100}}, 3}}, {0, 0, 100}, {0, 0, 200}, 4), 0u);
}

TEST(Casts, FinishedHitCarriesBounceAndSlide) {
    CollisionResults results;
    // 45° down onto the top face from (−20, 30, 0) to (20, −10, 0).
    ASSERT_EQ(Cast(results, {{Box20(), {}, 5}}, {-20, 30, 0}, {20, -10, 0}), 5u);
    const CollisionHit& h = *results.Slot(0);
    EXPECT_NEAR(h.point.x, 0, 1e-3f);
    EXPECT_NEAR(h.point.y, 10 + 1e-4f + 10 * 1e-5f, 1e-5f);
    EXPECT_NEAR(h.distance, 20 * kDiagonal, 1e-3f);
    // The segment (40, −40, 0) mirrored at the top face.
    EXPECT_NEAR(h.bounce.x, 40, 1e-4f);
    EXPECT_NEAR(h.bounce.y, 40, 1e-4f);
    // The end pushed up onto the plane of the hit point.
    EXPECT_NEAR(h.slide.x, 20, 1e-4f);
    EXPECT_NEAR(h.slide.y, h.point.y, 1e-4f);
}

TEST(Casts, AMissLeavesOldSlotsAndIndicesOutsideTheCapacityHaveNoSlot) {
    CollisionResults results;
    ASSERT_EQ(Cast(results, {{Box20(), {}, 5}}, {-50, 0, 0}, {50, 0, 0}), 5u);
    EXPECT_EQ(Cast(results, {{Box20(), {}, 5}}, {-50, 50, 0}, {50, 50, 0}), 0u);
    EXPECT_EQ(results.HitCount(), 0);
    EXPECT_EQ(results.Slot(0)->hitId, 5u); // earlier values stay
    EXPECT_EQ(results.Capacity(), 4);
    EXPECT_EQ(results.Slot(4), nullptr);
    EXPECT_EQ(results.Slot(-1), nullptr);
    EXPECT_EQ(CollisionResults(0).Capacity(), 1);
    EXPECT_EQ(CollisionResults(9000).Capacity(), 500);
}

TEST(Casts, AZeroScaleObjectCannotBeHit) {
    CollisionResults results;
    EXPECT_EQ(Cast(results, {{Box20(), {{}, {}, {0, 1, 1}}, 5}}, {-50, 0, 0}, {50, 0, 0}), 0u);
    EXPECT_EQ(Cast(results, {{Box20(), {{}, {}, {1, 0, 1}}, 5}}, {-50, 0, 0}, {50, 0, 0}, 3), 0u);
}

} // namespace
} // namespace orbix::test

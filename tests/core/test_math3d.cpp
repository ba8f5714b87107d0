#include <gtest/gtest.h>

#include <cmath>

#include "core/Math3D.h"

namespace orbix {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct EulerCase {
    float ax, ay, az;
    Vec3 forward; // where +Z ends up
    Vec3 right;   // where +X ends up
};

TEST(Math3D, EulerRotationsTurnTheAxesTheLeftHandedWay) {
    const EulerCase cases[] = {
        {90, 0, 0, {0, -1, 0}, {1, 0, 0}}, // positive pitch looks down
        {0, 90, 0, {1, 0, 0}, {0, 0, -1}}, // positive yaw turns right
        {0, 0, 90, {0, 0, 1}, {0, 1, 0}},  // positive roll turns +X toward +Y
        // Roll first, then pitch, then yaw, all about fixed axes.
        {90, 90, 0, {0, -1, 0}, {0, 0, -1}},
        {0, 90, 90, {1, 0, 0}, {0, 1, 0}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << "," << c.az);
        const Quat q = QuatFromEuler(c.ax, c.ay, c.az);
        ExpectNear(QuatRotateVector(q, {0, 0, 1}), c.forward);
        ExpectNear(QuatRotateVector(q, {1, 0, 0}), c.right);
        const Quat composed = QuatAboutY(c.ay) * QuatAboutX(c.ax) * QuatAboutZ(c.az);
        ExpectNear(QuatRotateVector(composed, {0, 0, 1}), c.forward);
    }
}

TEST(Math3D, EulerAnglesReadBackInTheirRanges) {
    EXPECT_NEAR(QuatAngleY(QuatFromEuler(0, -90, 0)), 270.0f, 1e-3f);
    EXPECT_NEAR(QuatAngleZ(QuatFromEuler(0, 0, 200)), -160.0f, 1e-3f);
    const Quat q = QuatFromEuler(30, 40, 50);
    EXPECT_NEAR(QuatAngleX(q), 30.0f, 1e-3f);
    EXPECT_NEAR(QuatAngleY(q), 40.0f, 1e-3f);
    EXPECT_NEAR(QuatAngleZ(q), 50.0f, 1e-3f);
    // Straight down: no jump, the value comes from the quaternion's own angle.
    EXPECT_NEAR(QuatAngleX(QuatFromEuler(90, 0, 0)), 90.0f, 1e-2f);
    EXPECT_NEAR(QuatAngleX(QuatFromEuler(-90, 0, 0)), -90.0f, 1e-2f);
}

TEST(Math3D, MatricesAreColumnMajorAndInvert) {
    const Mat4 m = TransformMatrix({1, 2, 3}, QuatFromEuler(10, 20, 30), {2, 3, 4});
    EXPECT_FLOAT_EQ(m.m[12], 1.0f);
    EXPECT_FLOAT_EQ(m.m[13], 2.0f);
    EXPECT_FLOAT_EQ(m.m[14], 3.0f);
    const Vec3 p{5, -6, 7};
    ExpectNear(TransformPoint(m, p),
               QuatRotateVector(QuatFromEuler(10, 20, 30), Scale(p, {2, 3, 4})) + Vec3{1, 2, 3});
    const Mat4 round = Inverse(m) * m;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(round.m[i], Mat4{}.m[i], 1e-5f) << i;
    // A singular matrix has no inverse: the identity comes back instead of infinities.
    Mat4 flat = TransformMatrix({}, {}, {1, 0, 1});
    EXPECT_TRUE(Inverse(flat).IsIdentity());
}

TEST(Math3D, PerspectiveMapsTheRangeToTheDepthInterval) {
    const Mat4 p = PerspectiveMatrix(60, 1.5f, 1, 100);
    auto depth = [&](float z) {
        const float w = p(3, 2) * z + p(3, 3);
        return (p(2, 2) * z + p(2, 3)) / w;
    };
    EXPECT_NEAR(depth(1), -1.0f, 1e-5f);
    EXPECT_NEAR(depth(100), 1.0f, 1e-5f);
}

TEST(Math3D, NormalisationLeavesTinyAndUnitVectorsAlone) {
    EXPECT_EQ(Normalized(Vec3{0, 0, 0}), (Vec3{0, 0, 0}));
    EXPECT_EQ(Normalized(Vec3{0.0001f, 0, 0}), (Vec3{0.0001f, 0, 0}));
    ExpectNear(Normalized(Vec3{3, 0, 4}), {0.6f, 0, 0.8f});
    const Quat blended = QuatBlend(QuatAboutY(0), Conjugate(QuatAboutY(0)) * Quat{-1, 0, 0, 0}, 0.5f);
    EXPECT_NEAR(blended.w, 1.0f, 1e-5f); // opposite signs describe the same rotation
}

} // namespace
} // namespace orbix

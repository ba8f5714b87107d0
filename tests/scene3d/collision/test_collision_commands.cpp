// The cast commands on real scene objects: one object or all, the nearest ID, collision off,
// scaled, turned, parented and instanced objects, the slide's resting place, every getter,
// index bounds and refused arguments; the tree's life with collision switches, instances and
// clones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ErrorReport.h"
#include <orbix/Casts.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix::test {
namespace {

class CollisionCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        SetErrorMode(kErrorRecordOnly);
        GetErrorOccurred();
    }
    void TearDown() override { DeleteAllObjects(); }

    // A 20-unit box at (x, y, z).
    static uint32_t BoxAt(float x, float y, float z) {
        const uint32_t id = CreateObjectBox(20, 20, 20);
        SetObjectPosition(id, x, y, z);
        return id;
    }
};

TEST_F(CollisionCommands, AgainstAllTheNearestObjectIsReturned) {
    const uint32_t far = BoxAt(100, 0, 0), near = BoxAt(50, 0, 0);
    EXPECT_EQ(ObjectRayCast(0, 0, 0, 0, 200, 0, 0), near);
    EXPECT_EQ(GetObjectRayCastNumHits(), 1);
    EXPECT_EQ(GetObjectRayCastHitID(0), near);
    EXPECT_NEAR(GetObjectRayCastDistance(0), 40, 1e-3f);
    EXPECT_NEAR(GetObjectRayCastX(0), 40, 1e-3f);
    EXPECT_NEAR(GetObjectRayCastNormalX(0), -1, 1e-5f);
    EXPECT_NEAR(GetObjectRayCastBounceX(0), -200, 1e-3f);
    EXPECT_NEAR(GetObjectRayCastSlideX(0), 40, 1e-3f);
    // Against one object: 1 for a hit, and the far box is found behind the near one.
    EXPECT_EQ(ObjectRayCast(far, 0, 0, 0, 200, 0, 0), 1u);
    EXPECT_EQ(GetObjectRayCastHitID(0), far);
    EXPECT_NEAR(GetObjectRayCastX(0), 90, 1e-2f);
    EXPECT_EQ(ObjectRayCast(far, 0, 50, 0, 200, 50, 0), 0u);
    EXPECT_EQ(GetObjectRayCastNumHits(), 0);
    EXPECT_FALSE(GetErrorOccurred());
}

TEST_F(CollisionCommands, ObjectsWithCollisionOffOrMissingAreNotHitAndNotReported) {
    const uint32_t off = BoxAt(50, 0, 0), behind = BoxAt(100, 0, 0);
    SetObjectCollisionMode(off, 0);
    EXPECT_EQ(ObjectRayCast(off, 0, 0, 0, 200, 0, 0), 0u);
    EXPECT_EQ(ObjectSphereCast(0, 0, 0, 0, 200, 0, 0, 2), behind);
    SetObjectCollisionMode(off, 1);
    EXPECT_EQ(ObjectSphereCast(0, 0, 0, 0, 200, 0, 0, 2), off);
    EXPECT_EQ(ObjectRayCast(424242, 0, 0, 0, 200, 0, 0), 0u);
    EXPECT_EQ(ObjectSphereSlide(424242, 0, 0, 0, 200, 0, 0, 5), 0u);
    EXPECT_FALSE(GetErrorOccurred());
}

TEST_F(CollisionCommands, ScaledTurnedAndParentedObjectsAreHitWhereTheirWorldSurfaceLies) {
    const uint32_t scaled = BoxAt(0, 0, 100);
    SetObjectScale(scaled, 2, 2, 2);
    ASSERT_EQ(ObjectRayCast(scaled, 0, 0, 0, 0, 0, 200), 1u);
    EXPECT_NEAR(GetObjectRayCastZ(0), 80, 1e-2f);
    EXPECT_NEAR(GetObjectRayCastDistance(0), 80, 1e-3f);

    // A child 30 along its parent's local X; the parent at (0, 0, 300) turned 90° about Y,
    // so the child sits at (0, 0, 270) in the world.
    const uint32_t parent = BoxAt(0, 0, 300);
    SetObjectRotation(parent, 0, 90, 0);
    const uint32_t child = BoxAt(30, 0, 0);
    SetObjectScale(child, 1, 1, 3); // 60 deep along its local Z, which is world X
    FixObjectToObject(child, parent);
    ASSERT_EQ(ObjectRayCast(child, -100, 0, 270, 100, 0, 270), 1u);
    EXPECT_NEAR(GetObjectRayCastX(0), -30, 1e-2f);
    EXPECT_NEAR(GetObjectRayCastNormalX(0), -1, 1e-4f);
    EXPECT_EQ(ObjectRayCast(child, 0, 0, 0, 0, 0, 250), 0u);
}

TEST_F(CollisionCommands, AnInstanceIsTestedWithItsSourcesTreeAtItsOwnPlace) {
    const uint32_t source = BoxAt(0, 0, 0);
    const uint32_t instance = InstanceObject(source);
    SetObjectPosition(instance, 0, 0, 100);
    SetObjectCollisionMode(instance, 1);
    EXPECT_EQ(ObjectRayCast(0, 0, 0, 50, 0, 0, 200), instance);
    EXPECT_NEAR(GetObjectRayCastZ(0), 90, 1e-2f);
}

TEST_F(CollisionCommands, TheSlideRestsOneRadiusFromTheWall) {
    const uint32_t wall = CreateObjectBox(200, 200, 20); // front face at z = −10
    EXPECT_EQ(ObjectSphereSlide(wall, 0, 0, -60, 30, 5, 60, 10), 1u);
    EXPECT_EQ(GetObjectRayCastNumHits(), 1);
    EXPECT_NEAR(GetObjectRayCastSlideZ(0), -20.0003f, 3e-4f);
    EXPECT_NEAR(GetObjectRayCastSlideX(0), 30, 1e-3f);
    EXPECT_NEAR(GetObjectRayCastSlideY(0), 5, 1e-3f);
    EXPECT_NEAR(GetObjectRayCastNormalZ(1), -1, 1e-5f);
    EXPECT_EQ(GetObjectRayCastHitID(1), wall);
    EXPECT_EQ(ObjectSphereSlide(0, 0, 0, -60, 30, 5, 60, 10), wall);
}

TEST_F(CollisionCommands, GettersOutsideTheSlotsReturnZero) {
    BoxAt(50, 0, 0);
    ASSERT_NE(ObjectRayCast(0, 0, 0, 0, 200, 0, 0), 0u);
    for (int index : {-1, 4, 1000}) {
        EXPECT_EQ(GetObjectRayCastX(index), 0);
        EXPECT_EQ(GetObjectRayCastNormalY(index), 0);
        EXPECT_EQ(GetObjectRayCastBounceZ(index), 0);
        EXPECT_EQ(GetObjectRayCastSlideX(index), 0);
        EXPECT_EQ(GetObjectRayCastDistance(index), 0);
        EXPECT_EQ(GetObjectRayCastHitID(index), 0u);
    }
    EXPECT_FALSE(GetErrorOccurred());
}

TEST_F(CollisionCommands, NonFiniteCoordinatesAndBadRadiiAreRefusedWithAReport) {
    BoxAt(50, 0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ObjectRayCast(0, nan, 0, 0, 200, 0, 0), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to cast ray, the start and end coordinates must be finite numbers");
    EXPECT_EQ(ObjectSphereCast(0, 0, 0, 0, inf, 0, 0, 1), 0u);
    EXPECT_EQ(GetLastErrorText(),
              "Failed to cast sphere, the start and end coordinates must be finite numbers");
    EXPECT_EQ(ObjectSphereCast(0, 0, 0, 0, 200, 0, 0, -1), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to cast sphere, the radius must be a finite number of at least 0");
    EXPECT_EQ(ObjectSphereSlide(0, 0, 0, 0, 200, 0, 0, nan), 0u);
    EXPECT_EQ(GetLastErrorText(),
              "Failed to cast sliding sphere, the radius must be a finite number of at least 0");
    // Radius 0 is a ray.
    EXPECT_NE(ObjectSphereCast(0, 0, 0, 0, 200, 0, 0, 0), 0u);
    EXPECT_NEAR(GetObjectRayCastDistance(0), 40, 1e-3f);
}

// The game switches its ship's collision on and off around every projectile sweep: off
// takes the ship out of every query, on builds its tree for the geometry of the moment.
TEST_F(CollisionCommands, SwitchingCollisionOnBuildsTheTreeForTheCurrentGeometry) {
    const uint32_t ship = CreateObjectSphere(10, 30, 30);
    SetObjectPosition(ship, 50, 0, 0);
    for (int i = 0; i < 3; ++i) {
        SetObjectCollisionMode(ship, 0);
        EXPECT_EQ(ObjectSphereCast(0, 0, 0, 0, 200, 0, 0, 3), 0u);
        SetObjectCollisionMode(ship, 1);
        EXPECT_EQ(ObjectSphereCast(0, 0, 0, 0, 200, 0, 0, 3), ship);
    }
    SetObjectCollisionMode(ship, 0);
    SetObjectScalePermanent(ship, 2, 2, 2);
    SetObjectCollisionMode(ship, 1);
    EXPECT_EQ(ObjectRayCast(ship, 0, 0, 0, 200, 0, 0), 1u);
    EXPECT_NEAR(GetObjectRayCastX(0), 40, 0.5f);
}

// An instance has no tree of its own: it is hit where its source's surface lies now.
TEST_F(CollisionCommands, AnInstanceFollowsItsSourcesGeometryChanges) {
    const uint32_t source = BoxAt(0, 0, 0);
    const uint32_t instance = InstanceObject(source);
    SetObjectPosition(instance, 0, 0, 100);
    ASSERT_EQ(ObjectRayCast(instance, 0, 0, 50, 0, 0, 200), 1u);
    EXPECT_NEAR(GetObjectRayCastZ(0), 90, 1e-2f);
    SetObjectScalePermanent(source, 2, 2, 2);
    ASSERT_EQ(ObjectRayCast(instance, 0, 0, 50, 0, 0, 200), 1u);
    EXPECT_NEAR(GetObjectRayCastZ(0), 80, 1e-2f);
}

// Collision on an instance needs none on its source, which stays out of the queries.
TEST_F(CollisionCommands, AnInstanceCollidesWhileItsSourceHasCollisionOff) {
    const uint32_t source = BoxAt(0, 0, 0);
    SetObjectCollisionMode(source, 0);
    const uint32_t instance = InstanceObject(source);
    SetObjectPosition(instance, 0, 0, 100);
    SetObjectCollisionMode(instance, 1);
    EXPECT_EQ(ObjectRayCast(0, 0, 0, -50, 0, 0, 200), instance);
    EXPECT_NEAR(GetObjectRayCastZ(0), 90, 1e-2f);
    SetObjectScalePermanent(source, 2, 2, 2);
    EXPECT_EQ(ObjectRayCast(0, 0, 0, -50, 0, 0, 200), instance);
    EXPECT_NEAR(GetObjectRayCastZ(0), 80, 1e-2f);
    SetObjectCollisionMode(instance, 0);
    EXPECT_EQ(ObjectRayCast(0, 0, 0, -50, 0, 0, 200), 0u);
}

// A clone's surface is its own: the source's changes do not move it, nor its changes the source.
TEST_F(CollisionCommands, AClonesSurfaceIsItsOwn) {
    const uint32_t source = BoxAt(0, 0, 0);
    const uint32_t clone = CloneObject(source);
    SetObjectPosition(clone, 0, 0, 100);
    SetObjectScalePermanent(source, 2, 2, 2);
    ASSERT_EQ(ObjectRayCast(clone, 0, 0, 50, 0, 0, 200), 1u);
    EXPECT_NEAR(GetObjectRayCastZ(0), 90, 1e-2f);
    SetObjectScalePermanent(clone, 3, 3, 3);
    ASSERT_EQ(ObjectRayCast(clone, 0, 0, 50, 0, 0, 200), 1u);
    EXPECT_NEAR(GetObjectRayCastZ(0), 70, 1e-2f);
    ASSERT_EQ(ObjectRayCast(source, 0, 0, -100, 0, 0, 0), 1u);
    EXPECT_NEAR(GetObjectRayCastZ(0), -20, 1e-2f);
}

} // namespace
} // namespace orbix::test

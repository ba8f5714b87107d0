// Camera 1, projections to and from the screen, frustum culling, light selection and the
// fog and light values handed to the shaders.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/ShaderConstants.h"
#include "scene3d/Camera.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectDrawManager.h"
#include "scene3d/Scene3DFixture.h"
#include "scene3d/Scene3DFrame.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Camera.h>
#include <orbix/Lights.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix {
namespace test {
namespace {

using CameraAndLights = Scene3DFixture;

// No setup is needed, because camera 1 already exists when the test body starts. It sits 10 up and
// 20 back, pitched down by about 26.6° (atan 10/20). The tests below that want a plain view along
// +Z therefore reset both position and rotation first.
TEST_F(CameraAndLights, CameraOneStartsAboveAndBehindLookingAtTheOrigin) {
    EXPECT_FLOAT_EQ(GetCameraX(1), 0);
    EXPECT_FLOAT_EQ(GetCameraY(1), 10);
    EXPECT_FLOAT_EQ(GetCameraZ(1), -20);
    EXPECT_FLOAT_EQ(GetCameraFOV(1), 70);
    // The origin is straight ahead: the middle of the screen.
    EXPECT_NEAR(GetScreenXFrom3D(0, 0, 0), kWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(GetScreenYFrom3D(0, 0, 0), kHeight / 2.0f, 1e-3f);
}

// The expected x and y are pixels on the 320 by 240 test screen, with y growing downwards, so a
// point above the axis gets a smaller y than 120.
struct ScreenCase {
    Vec3 point;
    float x, y;
};

class ScreenProjection : public CameraAndLights, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenProjection, KnownPointsLandWhereExpected) {
    // Camera at the origin looking along +Z; horizontal field of view 90°, aspect 4:3.
    SetCameraPosition(1, 0, 0, 0);
    // Needed because camera 1 starts pitched down towards the origin.
    SetCameraRotation(1, 0, 0, 0);
    SetCameraFOV(1, 90);
    const ScreenCase& c = GetParam();
    EXPECT_NEAR(GetScreenXFrom3D(c.point.x, c.point.y, c.point.z), c.x, 1e-2f);
    EXPECT_NEAR(GetScreenYFrom3D(c.point.x, c.point.y, c.point.z), c.y, 1e-2f);
}

// x/z = 1 reaches the right edge; y/z = 0.75 the top edge (aspect 4:3).
INSTANTIATE_TEST_SUITE_P(
    Points, ScreenProjection,
    ::testing::Values(ScreenCase{{0, 0, 10}, 160, 120}, ScreenCase{{10, 0, 10}, 320, 120},
                      ScreenCase{{-5, 0, 10}, 80, 120}, ScreenCase{{0, 7.5f, 10}, 160, 0},
                      ScreenCase{{0, -3.75f, 10}, 160, 180}, ScreenCase{{2, 1.5f, 4}, 240, 60}));

TEST_F(CameraAndLights, PointsAtOrBehindTheCameraGiveAFiniteOffScreenResult) {
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    // These are the camera's own position, a point straight behind, one behind and to the side,
    // and one level with the camera, where the depth to divide by is exactly zero.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, -5}, Vec3{3, 1, -0.5f}, Vec3{1, 0, 0}}) {
        const float x = GetScreenXFrom3D(p.x, p.y, p.z), y = GetScreenYFrom3D(p.x, p.y, p.z);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
        // A bare division by depth would fail here for {0, 0, -5}: 0 / -5 is 0, which is the
        // middle of the screen, so something behind the viewer would seem to be in front.
        EXPECT_TRUE(x < 0 || x > kWidth || y < 0 || y > kHeight) << x << ", " << y;
    }
}

// Projects a point and turns the pixel back into a direction. The third point is the look-at
// target, so it lands in the middle. The second lies beyond the left edge, which shows that
// neither conversion clamps to the screen.
TEST_F(CameraAndLights, ScreenDirectionsInvertTheProjection) {
    SetCameraPosition(1, 0, 0, 0);
    SetCameraLookAt(1, 3, -2, 10, 0);
    for (Vec3 p : {Vec3{1, 2, 10}, Vec3{-4, 0.5f, 7}, Vec3{3, -2, 10}}) {
        const float sx = GetScreenXFrom3D(p.x, p.y, p.z), sy = GetScreenYFrom3D(p.x, p.y, p.z);
        // The direction from the camera equals the normalised point only because the camera is at
        // the origin. With another camera position it would have to be subtracted first.
        const Vec3 d = Normalized(p);
        EXPECT_NEAR(Get3DVectorXFromScreen(sx, sy), d.x, 1e-3f);
        EXPECT_NEAR(Get3DVectorYFromScreen(sx, sy), d.y, 1e-3f);
        EXPECT_NEAR(Get3DVectorZFromScreen(sx, sy), d.z, 1e-3f);
    }
}

TEST_F(CameraAndLights, FieldOfViewAndRangeLimits) {
    // Too wide an angle is capped at 179, whereas the negative one below is refused with a message
    // and leaves the 179 in place.
    SetCameraFOV(1, 179.5f);
    EXPECT_FLOAT_EQ(GetCameraFOV(1), 179);
    SetCameraFOV(1, -1);
    EXPECT_EQ(reports_.LastError(),
              "Failed to set camera field of view, value must be greater than or equal to 0");
    EXPECT_FLOAT_EQ(GetCameraFOV(1), 179);
    // Equal near and far values are refused too, as they would leave a range of no depth.
    SetCameraRange(1, 1, 1);
    EXPECT_EQ(reports_.LastError(), "Failed to set camera range, near value must be less than far value.");
    SetCameraRange(1, 0, 10);
    EXPECT_EQ(reports_.LastError(), "Failed to set camera range, near value must be greater than 0.");
    SetCameraRange(1, 1, 3500);
    EXPECT_FLOAT_EQ(CurrentCamera()->Far(), 3500);
    SetCameraAspect(1, 0);
    EXPECT_EQ(reports_.LastError(), "Failed to set camera aspect ratio, value must be greater than 0.");
    SetCameraOrthoWidth(1, -2);
    EXPECT_EQ(reports_.LastError(), "Failed to set camera ortho width, value must be greater than 0.");
}

TEST_F(CameraAndLights, RenderScaleOutsideAQuarterToOneIsReportedAndIgnored) {
    // 0.6 comes last on purpose: it is the value that must survive each refused call in the second
    // loop. Both limits, 0.25 and 1, are accepted.
    for (float scale : {0.25f, 1.0f, 0.6f}) {
        SetRenderScale(scale);
        EXPECT_FLOAT_EQ(GetRenderScale(), scale);
    }
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
    // NaN makes every ordered comparison false, so a check written as "below 0.25 or above 1"
    // would let it through. The other values sit just outside the limits, at zero and below it.
    for (float scale : {0.2499f, 1.0001f, 0.0f, -0.5f, std::nanf("")}) {
        // Every refusal gives the same text, so without clearing, the message of an earlier pass
        // could satisfy the check.
        reports_.errors.clear();
        SetRenderScale(scale);
        EXPECT_EQ(reports_.LastError(), "Failed to set render scale, value must be between 0.25 and 1")
            << scale;
        EXPECT_FLOAT_EQ(GetRenderScale(), 0.6f) << scale;
    }
    ResetScene3D();
    EXPECT_FLOAT_EQ(GetRenderScale(), 1.0f) << "a reset restores full scale";
}

// Depth plays no part in this projection: 80 units span 320 pixels, 4 pixels a unit, so x = 40 is
// 160 pixels right of the middle at depth 5 just as x = -40 is 160 left of it at depth 500.
TEST_F(CameraAndLights, FieldOfViewZeroIsOrthographicTwiceTheWidthAcross) {
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    SetCameraFOV(1, 0);
    // Default width 40: x = ±40 reaches the screen edges at any depth.
    EXPECT_NEAR(GetScreenXFrom3D(40, 0, 5), 320, 1e-2f);
    EXPECT_NEAR(GetScreenXFrom3D(-40, 0, 500), 0, 1e-2f);
}

TEST_F(CameraAndLights, MeshesBehindTheCameraAreCulledByTheNearPlane) {
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    // The 4-unit box is centred on the camera and reaches from z = -2 to z = 2, so its centre
    // alone would not tell that part of it is in view.
    const uint32_t ahead = CreateObjectBox(1, 1, 1), behind = CreateObjectBox(1, 1, 1),
                   edge = CreateObjectBox(4, 4, 4);
    SetObjectPosition(ahead, 0, 0, 10);
    SetObjectPosition(behind, 0, 0, -10);
    SetObjectPosition(edge, 0, 0, 0); // straddles the near plane
    EXPECT_EQ(GetObjectInScreen(ahead), 1);
    EXPECT_EQ(GetObjectInScreen(behind), 0);
    EXPECT_EQ(GetObjectInScreen(edge), 1);
    // At depth 10 a 70° view reaches only about 7 units to each side (10 * tan 35°), so here a
    // side plane rejects the box and not the near plane.
    SetObjectPosition(ahead, 100, 0, 10); // off to the right
    EXPECT_EQ(GetObjectInScreen(ahead), 0);
}

// The second value is a falloff, -4 / (far - near): -4 / 300 = -0.01333. The shader-style formula
// exp(distance past the start * falloff) then leaves exp(-4), about 2%, at the far distance.
TEST_F(CameraAndLights, FogRangeIsHandedOverAndEqualValuesGiveAStep) {
    SetFogRange(300, 600);
    // The pointer is taken once and read again after the second SetFogRange, so the setter has to
    // update the values in place.
    const float* v = EngineConstants().fogRange.Values();
    EXPECT_FLOAT_EQ(v[0], 300);
    EXPECT_FLOAT_EQ(v[1], -0.013333334f);
    SetFogRange(100, 100);
    EXPECT_FLOAT_EQ(v[0], 100);
    // An infinite falloff would turn the product with distance 0 into NaN, so the step has to be a
    // large finite number. To get below 1e-6 at 0.01 past the start it must be under about -1382.
    EXPECT_TRUE(std::isfinite(v[1]));
    // Just past the distance the fog is complete, just before it there is none.
    EXPECT_LT(std::exp(0.01f * v[1]), 1e-6f);
    EXPECT_FLOAT_EQ(std::exp(0.0f * v[1]), 1.0f);
}

TEST_F(CameraAndLights, SunAndAmbientReachTheShaders) {
    EngineShaderConstants& e = EngineConstants();
    EXPECT_NEAR(e.dLightDir.Values()[1], -0.7428f, 1e-3f);
    EXPECT_FLOAT_EQ(e.lightAmbient.Values()[0], 0.3f);
    SetSunColor(255, 128, 0);
    // Switching the sun off sends black but keeps the colour set before, which comes back when it
    // is switched on again. Channels are sent as 0 to 1, so 128 becomes about 0.502.
    SetSunActive(0);
    EXPECT_FLOAT_EQ(e.dLightColor.Values()[0], 0);
    SetSunActive(1);
    EXPECT_FLOAT_EQ(e.dLightColor.Values()[0], 1);
    EXPECT_NEAR(e.dLightColor.Values()[1], 128 / 255.0f, 1e-6f);
    // The length 5 is dropped: shaders receive a unit vector.
    SetSunDirection(0, -5, 0);
    EXPECT_FLOAT_EQ(e.dLightDir.Values()[1], -1);
}

// Lights around a box at the origin; returns the mesh's vertex and pixel light counts.
std::pair<int, int> LightCounts(uint32_t object) {
    // Reads the first mesh only, which is enough for a box. Callers draw a frame beforehand so
    // that the counts reflect the lights as last set.
    Mesh& mesh = *Objects().Find(object)->Meshes()[0];
    return {mesh.vertexLights.count, mesh.pixelLights.count};
}

// Range 50 lets all nine lights reach the box, so the limit of eight decides and not the distance
// test.
TEST_F(CameraAndLights, NearestEightVertexLightsAreChosen) {
    const uint32_t box = CreateObjectBox(1, 1, 1);
    for (uint32_t i = 1; i <= 9; ++i)
        CreatePointLight(i, static_cast<float>(i), 0, 0, 50, 255, 255, 255);
    DrawFrame();
    EXPECT_EQ(LightCounts(box), std::make_pair(8, 0));
    // The farthest (light 9, at x = 9) is the one left out.
    const float* positions = Objects().Find(box)->Meshes()[0]->vertexLights.position->Values();
    // Each light takes four floats, x, y, z and squared radius, so 4 * i is its x. Comparing with
    // 8.5 rules out light 9 without demanding an order among the others.
    for (int i = 0; i < 8; ++i)
        EXPECT_LT(positions[4 * i], 8.5f);
    EXPECT_FLOAT_EQ(positions[3], 2500); // radius²
}

// A mesh takes four pixel lights. The fifth is not dropped but moves to the vertex lights, and it
// is the farthest one, at y = 5, that has to move.
TEST_F(CameraAndLights, FifthPixelLightBecomesAVertexLight) {
    const uint32_t box = CreateObjectBox(1, 1, 1);
    for (uint32_t i = 1; i <= 5; ++i) {
        CreatePointLight(i, 0, static_cast<float>(i), 0, 50, 255, 0, 0);
        SetPointLightMode(i, 1);
    }
    DrawFrame();
    EXPECT_EQ(LightCounts(box), std::make_pair(1, 4));
    EXPECT_FLOAT_EQ(Objects().Find(box)->Meshes()[0]->vertexLights.position->Values()[1], 5);
}

TEST_F(CameraAndLights, LightsOutOfReachOrOnUnlitObjectsAreNotUsed) {
    const uint32_t box = CreateObjectBox(1, 1, 1);
    // The light reaches from x = 30 back to x = 20, far short of the box, whose side is at 0.5.
    // Moved to x = 5 it is only 4.5 away.
    CreatePointLight(1, 30, 0, 0, 10, 255, 255, 255);
    DrawFrame();
    EXPECT_EQ(LightCounts(box), std::make_pair(0, 0));
    SetPointLightPosition(1, 5, 0, 0);
    DrawFrame();
    EXPECT_EQ(LightCounts(box), std::make_pair(1, 0));
    // The light is still in reach, so this drop to zero comes from the object's light mode alone.
    SetObjectLightMode(box, 0);
    DrawFrame();
    EXPECT_EQ(LightCounts(box), std::make_pair(0, 0));
    DeletePointLight(1);
    EXPECT_EQ(GetPointLightExists(1), 0);
    SetPointLightColor(1, 1, 2, 3);
    EXPECT_EQ(reports_.LastError(), "Failed to set color for point light 1 - light does not exist");
    CreatePointLight(0, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(reports_.LastError(), "Failed to create point light 0, ID must be greater than 0");
}

TEST(TransparentSort, FarthestFirstAndNoWorkWhenAlreadyOrdered) {
    // Object pointers can be null because the sort looks only at the keys. The input is out of
    // order, so this first call has to do real work.
    std::vector<SortSlot> slots{{SortKeyOfDistance(100), nullptr},
                                {SortKeyOfDistance(400), nullptr},
                                {SortKeyOfDistance(0), nullptr},
                                {SortKeyOfDistance(2.5e6f), nullptr}};
    std::vector<SortSlot> scratch;
    RadixSortSlots(slots, scratch);
    EXPECT_EQ(slots[0].key, SortKeyOfDistance(2.5e6f));
    EXPECT_EQ(slots[1].key, SortKeyOfDistance(400));
    EXPECT_EQ(slots[2].key, SortKeyOfDistance(100));
    EXPECT_EQ(slots[3].key, SortKeyOfDistance(0));
    // An empty scratch vector serves as the probe: a sorting pass would have to fill it, so its
    // staying empty shows that the ordered input was noticed and left alone.
    std::vector<SortSlot> untouched;
    RadixSortSlots(slots, untouched);
    EXPECT_TRUE(untouched.empty());
}

} // namespace
} // namespace test
} // namespace orbix

// The scene drawn for real and read back: lighting, texture and fog, a point light's
// falloff, shadows, transparent order and screen culling; and a screenshot of a whole scene.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/ShaderConstants.h"
#include "scene3d/Scene3DFixture.h"
#include <orbix/Camera.h>
#include <orbix/Images.h>
#include <orbix/Lights.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix {
namespace test {
namespace {

using ScenePixels = Scene3DFixture;

int Brightness(const Rgb& c) {
    return c[0] + c[1] + c[2];
}

// A long, lit, textured floor seen from above its near end, fogged from 8 to 28 units away.
TEST_F(ScenePixels, FloorTakesTheFogColourAtTheFarRange) {
    SetCameraPosition(1, 0, 4, 0);
    SetCameraLookAt(1, 0, 0, 30, 0);
    const uint32_t floor = CreateObjectBox(20, 1, 200);
    SetObjectPosition(floor, 0, -0.5f, 100);
    SetObjectImage(floor, ColourImage(255, 255, 0), 0);
    SetFogMode(1);
    SetFogColor(0, 0, 255);
    SetFogRange(8, 28);
    DrawFrame();
    // Near the bottom edge the floor is about 7 units away: lit texture, no fog.
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight - 2), {255, 255, 0}, 12));
    // The screen centre looks at the floor 30 units away: past the far range, all fog.
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), {0, 0, 255}, 12));
    // In between the texture fades into the fog.
    const Rgb mid = PixelOfWorld(0, 0, 12);
    EXPECT_GT(mid[2], 40);
    EXPECT_GT(mid[0], 40);
}

TEST_F(ScenePixels, UnlitUntexturedObjectShowsItsColourAndShading) {
    SetCameraPosition(1, 0, 0, -5);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t box = CreateObjectBox(2, 2, 2);
    SetObjectColor(box, 0, 255, 0, 255);
    DrawFrame();
    // The face toward the camera (normal −Z) gets ambient plus the sun: 0.3 + 0.5571.
    const Rgb lit = PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(lit[1], static_cast<int>(255 * (0.3f + 0.5571f)), 6);
    SetObjectLightMode(box, 0);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), {0, 255, 0}, 2));
}

// A white, non-emissive object draws with a shader without the colour terms; changing either
// colour must switch it back to one with them, and back again.
TEST_F(ScenePixels, ColourAndEmissiveChangesSwitchTheShaderBothWays) {
    SetCameraPosition(1, 0, 0, -5);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t box = CreateObjectBox(2, 2, 2);
    SetObjectLightMode(box, 0);
    SetObjectImage(box, ColourImage(200, 100, 50), 0);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const struct {
        const char* name;
        int colour[4];
        int emissive[3];
        Rgb expected;
    } steps[] = {
        {"white", {255, 255, 255, 255}, {0, 0, 0}, {200, 100, 50}},
        {"half green", {0, 128, 255, 255}, {0, 0, 0}, {0, 50, 50}},
        {"white again", {255, 255, 255, 255}, {0, 0, 0}, {200, 100, 50}},
        {"emissive blue", {255, 255, 255, 255}, {0, 0, 100}, {200, 100, 150}},
        {"white once more", {255, 255, 255, 255}, {0, 0, 0}, {200, 100, 50}},
    };
    for (const auto& step : steps) {
        SetObjectColor(box, step.colour[0], step.colour[1], step.colour[2], step.colour[3]);
        SetObjectEmissiveColor(box, step.emissive[0], step.emissive[1], step.emissive[2]);
        DrawFrame();
        EXPECT_TRUE(RgbNear(PixelAt(cx, cy), step.expected, 3)) << step.name;
    }
}

TEST_F(ScenePixels, PointLightFallsOffAcrossAPlane) {
    SetSunActive(0);
    SetAmbientColor(0, 0, 0);
    SetCameraPosition(1, 0, 30, 0);
    SetCameraLookAt(1, 0, 0, 0, 0);
    const uint32_t plane = CreateObjectPlane(60, 60);
    SetObjectRotation(plane, -90, 0, 0); // its back face (normal +Z) turns up
    CreatePointLight(1, 0, 2, 0, 12, 255, 255, 255);
    SetPointLightMode(1, 1);
    DrawFrame();
    const int centre = Brightness(PixelOfWorld(0, 0, 0));
    const int near = Brightness(PixelOfWorld(4, 0, 0));
    const int far = Brightness(PixelOfWorld(8, 0, 0));
    const int outside = Brightness(PixelOfWorld(14, 0, 0));
    EXPECT_GT(centre, 600);
    EXPECT_GT(centre, near);
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(ScenePixels, VertexLightsLightAFoggedTexturedLoadedTube) {
    SetSunActive(0);
    SetAmbientColor(0, 0, 0);
    SetFogMode(1);
    SetCameraPosition(1, 0, 0, -10);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t sphere = CreateObjectSphere(6, 16, 24);
    SetObjectImage(sphere, ColourImage(255, 255, 255), 0);
    for (uint32_t i = 1; i <= 4; ++i)
        CreatePointLight(i, 0, 0, -6, 8, 255, 255, 255);
    DrawFrame();
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
    EXPECT_GT(Brightness(PixelAt(kWidth / 2, kHeight / 2)), 600);
}

// A ground slab with a box above it, the sun straight down: the ground under the box is dark.
void ShadowScene() {
    SetCameraPosition(1, 0, 20, -20);
    SetCameraLookAt(1, 0, 0, 0, 0);
    SetCameraRange(1, 1, 80);
    SetSunDirection(0.05f, -1, 0.05f);
    const uint32_t ground = CreateObjectBox(40, 1, 40);
    SetObjectPosition(ground, 0, -0.5f, 0);
    const uint32_t caster = CreateObjectBox(4, 4, 4);
    SetObjectPosition(caster, 0, 6, 0);
    SetObjectCastShadow(caster, 1);
}

class Shadows : public ScenePixels, public ::testing::WithParamInterface<int> {};

TEST_P(Shadows, GroundUnderACasterIsShadowed) {
    ShadowScene();
    SetShadowMappingMode(GetParam());
    DrawFrame();
    const int shadowed = Brightness(PixelOfWorld(-0.3f, 0, -0.3f));
    const int lit = Brightness(PixelOfWorld(8, 0, 0));
    // Lit ground: ambient 0.3 + sun ~1; in shadow only the ambient is left.
    EXPECT_NEAR(shadowed, 3 * static_cast<int>(255 * 0.3f), 30);
    EXPECT_GT(lit, 700);

    SetShadowMappingMode(0);
    DrawFrame();
    EXPECT_GT(Brightness(PixelOfWorld(-0.3f, 0, -0.3f)), 700);
}

INSTANTIATE_TEST_SUITE_P(Modes, Shadows, ::testing::Values(1, 2, 3));

// Whether the receivers' shadow projection divides by a depth along the view: the warp of the
// light-space perspective mode.
bool ShadowProjectionIsPerspective() {
    const float* m = EngineConstants().shadowProj[0].Values();
    return std::fabs(m[3]) + std::fabs(m[7]) + std::fabs(m[11]) > 1e-6f;
}

TEST_F(ScenePixels, LightSpacePerspectiveWarpsUnlessTheViewRunsAlongTheLight) {
    ShadowScene();
    SetShadowMappingMode(2);
    DrawFrame();
    EXPECT_TRUE(ShadowProjectionIsPerspective());
    SetShadowMappingMode(1);
    DrawFrame();
    EXPECT_FALSE(ShadowProjectionIsPerspective());
    // Looking almost down the sun the warp gains nothing: the orthographic fit, still shadowed
    // (the ground beside the caster's foot, which the caster does not hide from this camera).
    SetShadowMappingMode(2);
    SetCameraPosition(1, 0, 30, -8);
    SetCameraLookAt(1, 0, 0, 0, 0);
    DrawFrame();
    EXPECT_FALSE(ShadowProjectionIsPerspective());
    EXPECT_NEAR(Brightness(PixelOfWorld(0.5f, 0, -1.5f)), 3 * static_cast<int>(255 * 0.3f), 30);
    EXPECT_GT(Brightness(PixelOfWorld(8, 0, 0)), 700);
    // A sun without a direction leaves the warp no axis: the projection stays finite.
    SetSunDirection(0, 0, 0);
    DrawFrame();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(EngineConstants().shadowProj[0].Values()[i])) << i;
}

// The renderer reports no depth clamping by default; the clamped single-pass path shadows too.
TEST_F(ScenePixels, CascadedShadowsWithDepthClampingStillShadow) {
    renderer_->shadowDepthClamp = 1;
    ShadowScene();
    SetShadowMappingMode(3);
    DrawFrame();
    EXPECT_NEAR(Brightness(PixelOfWorld(-0.3f, 0, -0.3f)), 3 * static_cast<int>(255 * 0.3f), 30);
    EXPECT_GT(Brightness(PixelOfWorld(8, 0, 0)), 700);
}

TEST_F(ScenePixels, NoShadowWhileTheSunIsOff) {
    ShadowScene();
    SetAmbientColor(255, 255, 255);
    SetShadowMappingMode(1);
    SetSunActive(0);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelOfWorld(-0.3f, 0, -0.3f), {255, 255, 255}, 3));
}

TEST_F(ScenePixels, TransparentObjectsAreDrawnFarToNear) {
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    // Created far first, so insertion order alone would draw the near one first.
    const uint32_t far = CreateObjectPlane(10, 10), near = CreateObjectPlane(10, 10);
    SetObjectPosition(far, 0, 0, 20);
    SetObjectPosition(near, 0, 0, 10);
    SetObjectColor(far, 0, 0, 255, 128);
    SetObjectColor(near, 255, 0, 0, 128);
    for (uint32_t id : {far, near}) {
        SetObjectLightMode(id, 0);
        SetObjectTransparency(id, 1);
    }
    DrawFrame();
    // Far blue first, then near red over it: red ~ 128, blue ~ 64.
    const Rgb c = PixelAt(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c[0], 128, 6);
    EXPECT_NEAR(c[2], 64, 6);
}

TEST_F(ScenePixels, ObjectWithCullingOffIsDrawnBehindTheCamera) {
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t quad = CreateObjectQuad();
    SetObjectImage(quad, ColourImage(255, 0, 255), 0);
    SetObjectPosition(quad, 0, 0, -50);
    SetObjectScreenCulling(quad, 1);
    DrawFrame({0, 64, 0});
    EXPECT_TRUE(RgbNear(PixelAt(10, 10), {0, 64, 0}, 2));
    SetObjectScreenCulling(quad, 0);
    DrawFrame({0, 64, 0});
    EXPECT_TRUE(RgbNear(PixelAt(10, 10), {255, 0, 255}, 2));
}

// Mean brightness of a 5×5 pixel block around a ground point, so texture detail averages out.
class Screenshot : public ScenePixels {
  protected:
    int AreaBrightness(float x, float z) {
        const int cx = static_cast<int>(std::lround(GetScreenXFrom3D(x, 0, z)));
        const int cy = static_cast<int>(std::lround(GetScreenYFrom3D(x, 0, z)));
        int sum = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                sum += Brightness(PixelAt(cx + dx, cy + dy));
        return sum / 25;
    }
};

TEST_F(Screenshot, LitFoggedTexturedSceneWithShadowAndLoadedModel) {
    SetCameraPosition(1, -14, 12, -26);
    SetCameraLookAt(1, 0, 2, 0, 0);
    SetCameraRange(1, 1, 120);
    SetFogMode(1);
    SetFogColor(150, 170, 200);
    SetFogRange(30, 110);
    SetShadowMappingMode(3);
    const uint32_t ground = CreateObjectBox(120, 1, 120);
    SetObjectPosition(ground, 0, -0.5f, 0);
    // Generated textures, repeated across the ground, so the texturing shows.
    const std::string textures = std::string("raw:") + ORBIX_MEDIA_DIR + "/textures/";
    const uint32_t slabs = LoadImage(textures + "concrete1-texture.jpg");
    SetImageWrapU(slabs, 1);
    SetImageWrapV(slabs, 1);
    SetObjectImage(ground, slabs, 0);
    SetObjectUVScale(ground, 0, 6, 6);
    const uint32_t pillar = CreateObjectCylinder(8, 3, 24);
    SetObjectPosition(pillar, -6, 4, 4);
    SetObjectImage(pillar, LoadImage(textures + "stone-cladding-blue-texture.jpg"), 0);
    SetObjectCastShadow(pillar, 1);
    const uint32_t ball = CreateObjectSphere(4, 16, 24);
    SetObjectPosition(ball, 5, 5, -2);
    SetObjectColor(ball, 255, 90, 60, 255);
    SetObjectCastShadow(ball, 1);
    const uint32_t model = LoadObject(std::string("raw:") + ORBIX_MEDIA_DIR + "/models/mine-model.fbx", 5);
    SetObjectPosition(model, 2, 3, 8);
    SetObjectImage(model, LoadImage(textures + "weapon-texture.jpg"), 0);
    SetObjectCastShadow(model, 1);
    CreatePointLight(1, -8, 3, -14, 15, 255, 160, 40);
    DrawFrame({150, 170, 200});
    EXPECT_GT(GetObjectNumMeshes(model), 0) << reports_.LastError();
    EXPECT_NEAR(GetObjectSizeMaxY(model) - GetObjectSizeMinY(model), 5.0f, 0.05f);
    SavePng(std::string(ORBIX_SCREENSHOT_DIR) + "/scene3d.png");
    // The default sun falls along (−0.37, −0.74, 0.56): the ball's shadow lies 6.7 sun-lengths
    // down from its centre, darker than open ground at about the same distance.
    EXPECT_LT(AreaBrightness(2.5f, 1.75f) + 60, AreaBrightness(2.5f, -6));
}

} // namespace
} // namespace test
} // namespace orbix

// What reaches an object's shader, read back as pixels: the image and UV transform of every
// texture stage a shader can sample, the shadow maps taking their stages from a receiver's
// images, and the alpha-mask values that exist only in the additive transparency mode.
#include <gtest/gtest.h>

#include <string>

#include "core/StringFormat.h"
#include "scene3d/Scene3DFixture.h"
#include <orbix/Camera.h>
#include <orbix/Lights.h>
#include <orbix/Objects.h>
#include <orbix/Shaders.h>
#include <orbix/Transforms.h>

namespace orbix {
namespace test {
namespace {

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kDecoy{0, 255, 0};

// A plane filling the view, facing the camera; its U runs left to right across the screen.
uint32_t PlaneFacingTheCamera() {
    SetCameraPosition(1, 0, 0, -5);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t plane = CreateObjectPlane(20, 20);
    SetObjectLightMode(plane, 0);
    return plane;
}

// Shows texture stage `stage` through that stage's UV transform, nothing else.
uint32_t StageShader(int stage) {
    const std::string vertex = Format(
        "attribute vec3 position;\nattribute vec2 uv;\nvarying vec2 uvVarying;\nuniform mat4 "
        "orbix_WorldViewProj;\n"
        "uniform vec4 uvBounds%d;\nvoid main() {\n    uvVarying = uv * uvBounds%d.xy + uvBounds%d.zw;\n"
        "    gl_Position = orbix_WorldViewProj * vec4(position,1.0);\n}\n",
        stage, stage, stage);
    const std::string pixel = Format("uniform sampler2D texture%d;\nvarying vec2 uvVarying;\n"
                                     "void main() { gl_FragColor = texture2D(texture%d, uvVarying); }\n",
                                     stage, stage);
    return LoadShaderFromString(vertex, pixel);
}

class TextureStages : public Scene3DFixture, public ::testing::WithParamInterface<int> {
  protected:
    // Stage `stage` holds red|blue, every other stage a decoy.
    uint32_t PlaneSamplingStage(int stage) {
        const uint32_t plane = PlaneFacingTheCamera();
        const uint32_t decoy = ColourImage(kDecoy[0], kDecoy[1], kDecoy[2]);
        for (int s = 0; s < 8; ++s)
            SetObjectImage(plane, s == stage ? TwoColourImage(kRed, kBlue) : decoy, s);
        const uint32_t shader = StageShader(stage);
        EXPECT_NE(shader, 0u) << reports_.LastError();
        SetObjectShader(plane, shader);
        return plane;
    }
};

TEST_P(TextureStages, StageImageAndUVOffsetReachItsSampler) {
    const int stage = GetParam();
    const uint32_t plane = PlaneSamplingStage(stage);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(10, kHeight / 2), kRed));
    EXPECT_TRUE(RgbNear(PixelAt(kWidth - 10, kHeight / 2), kBlue));
    // Half a texture to the right: the left edge now samples the blue texel.
    SetObjectUVOffset(plane, stage, 0.5f, 0);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(10, kHeight / 2), kBlue));
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

INSTANTIATE_TEST_SUITE_P(Stages, TextureStages, ::testing::Range(0, 8));

// Shadow map 1 sits on stage 7 and cascades 2-4 on stages 6, 5, 4 of a lit receiver; with
// nothing cast the maps hold the far depth, which reads back white.
using ShadowStages = TextureStages;

TEST_P(ShadowStages, ShadowMapsTakeTheirStagesFromAReceiver) {
    const int stage = GetParam();
    const uint32_t plane = PlaneSamplingStage(stage);
    SetObjectLightMode(plane, 1);
    SetShadowMappingMode(3);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(10, kHeight / 2), {255, 255, 255}));
    SetObjectReceiveShadow(plane, 0);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(10, kHeight / 2), kRed));
}

INSTANTIATE_TEST_SUITE_P(CascadeStages, ShadowStages, ::testing::Range(4, 8));

using ScenePixels = Scene3DFixture;

TEST_F(ScenePixels, ShadowMapOneLeavesStagesFourToSixToTheObject) {
    const uint32_t plane = PlaneFacingTheCamera();
    SetObjectLightMode(plane, 1);
    SetObjectImage(plane, TwoColourImage(kRed, kBlue), 5);
    SetObjectShader(plane, StageShader(5));
    SetShadowMappingMode(1);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(10, kHeight / 2), kRed));
}

// Shows the two alpha-mask values; outside mode 2 the shader's own values (red, green) show.
TEST_F(ScenePixels, AdditiveModeHandsItsZeroAlphaMaskValuesToTheShader) {
    const uint32_t plane = PlaneFacingTheCamera();
    const uint32_t shader = LoadShaderFromString(
        "attribute vec3 position;\nuniform mat4 orbix_WorldViewProj;\n"
        "void main() { gl_Position = orbix_WorldViewProj * vec4(position,1.0); }\n",
        "uniform vec4 orbix_AlphaMask1;\nuniform vec4 orbix_AlphaMask2;\n"
        "void main() { gl_FragColor = vec4(orbix_AlphaMask1.r, orbix_AlphaMask2.g, 0.5, 1.0); }\n");
    ASSERT_NE(shader, 0u) << reports_.LastError();
    SetShaderConstantByName(shader, "orbix_AlphaMask1", 1, 0, 0, 0);
    SetShaderConstantByName(shader, "orbix_AlphaMask2", 0, 1, 0, 0);
    SetObjectShader(plane, shader);
    const Rgb own{255, 255, 128}, zero{0, 0, 128};

    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), own));
    SetObjectTransparency(plane, 2);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), zero));
    // A clone carries them; the source leaving mode 2 drops its own.
    const uint32_t clone = CloneObject(plane);
    SetObjectPosition(clone, 0, 0, -1);
    SetObjectVisible(plane, 0);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), zero));
    SetObjectVisible(plane, 1);
    SetObjectVisible(clone, 0);
    SetObjectTransparency(plane, 1);
    DrawFrame();
    EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), own));
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

} // namespace
} // namespace test
} // namespace orbix

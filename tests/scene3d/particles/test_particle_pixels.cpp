// Particle batches drawn for real after the 3D objects: blended over an object in front of
// it, hidden behind it by its depth, textured, and falling back to plain colour when the
// image is deleted.
#include <gtest/gtest.h>

#include "scene3d/Camera.h"
#include "scene3d/Scene3DFixture.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/particles/Particles3DFrame.h"
#include <orbix/Camera.h>
#include <orbix/Images.h>
#include <orbix/Objects.h>
#include <orbix/Particles.h>
#include <orbix/Transforms.h>

namespace orbix::test {
namespace {

class ParticlePixels : public Scene3DFixture {
  protected:
    void SetUp() override {
        Scene3DFixture::SetUp();
        if (HasFatalFailure()) return;
        SetCameraPosition(1, 0, 0, -50);
        SetCameraRotation(1, 0, 0, 0);
        // A green unlit plate 40 × 40 facing the camera, its front at z = 15.
        plate_ = CreateObjectBox(40, 40, 10);
        SetObjectPosition(plate_, 0, 0, 20);
        SetObjectColor(plate_, 0, 255, 0, 255);
        SetObjectLightMode(plate_, 0);
        Particles3DStats() = {};
    }
    void TearDown() override {
        Reset3DParticles();
        Scene3DFixture::TearDown();
    }

    // One still particle of the given size and colour at a point.
    static uint32_t OneParticle(float x, float y, float z, float size, int r, int g, int b, int a) {
        const uint32_t id = Create3DParticles(x, y, z);
        Set3DParticlesDirection(id, 0, 0, 0, 0);
        Set3DParticlesSize(id, size);
        Set3DParticlesFrequency(id, 8);
        Set3DParticlesMax(id, 1);
        Add3DParticlesColorKeyFrame(id, 0, r, g, b, a);
        return id;
    }

    // The objects, then every emitter seen from camera 1, as the frame cycle draws them.
    void DrawWithParticles() {
        Update3DParticlesAll(0.125f);
        DrawFrame();
        Camera& camera = *CurrentCamera();
        const Quat turn = camera.GetWorldRotation();
        Draw3DParticlesAll({camera.ViewMatrix(), camera.ProjMatrix(), QuatRotateVector(turn, {1, 0, 0}),
                            QuatRotateVector(turn, {0, 1, 0})});
    }

    uint32_t plate_ = 0;
};

TEST_F(ParticlePixels, ABatchBlendsOverTheObjectAndHidesBehindIt) {
    OneParticle(0, 0, 0, 8, 255, 0, 0, 128);       // in front of the plate, half transparent
    OneParticle(12, 0, 40, 8, 0, 0, 255, 255);     // behind the plate
    OneParticle(-28, 0, 0, 8, 255, 255, 255, 255); // beside the plate, over the background
    DrawWithParticles();
    EXPECT_TRUE(RgbNear(PixelOfWorld(0, 0, 0), {128, 127, 0}, 10));
    EXPECT_TRUE(RgbNear(PixelOfWorld(12, 0, 40), {0, 255, 0})) << "the plate's depth hides it";
    EXPECT_TRUE(RgbNear(PixelOfWorld(-28, 0, 0), {255, 255, 255}));
    EXPECT_TRUE(RgbNear(PixelOfWorld(-28, 10, 0), {0, 0, 0})) << "the quad is only 8 wide";
    EXPECT_TRUE(RgbNear(PixelOfWorld(10, 10, 15), {0, 255, 0}));
    // One draw call per emitter; the hidden one is drawn too (the depth test hides it).
    EXPECT_EQ(Particles3DStats().drawCalls, 3u);
    EXPECT_EQ(Particles3DStats().particles, 3u);
}

TEST_F(ParticlePixels, ParticlesOutsideTheViewAndEmittersWithoutSizeDrawNothing) {
    OneParticle(0, 0, -80, 8, 255, 0, 0, 255); // behind the camera
    OneParticle(0, 0, 0, 0, 255, 0, 0, 255);   // no size yet
    const uint32_t hidden = OneParticle(-28, 0, 0, 8, 255, 0, 0, 255);
    Set3DParticlesVisible(hidden, 0);
    DrawWithParticles();
    EXPECT_EQ(Particles3DStats().drawCalls, 0u);
    EXPECT_TRUE(RgbNear(PixelOfWorld(0, 0, 0), {0, 255, 0}));
    EXPECT_TRUE(RgbNear(PixelOfWorld(-28, 0, 0), {0, 0, 0}));
}

TEST_F(ParticlePixels, TheImageTintsTheParticleUntilItIsDeleted) {
    const uint32_t id = OneParticle(0, 0, 0, 8, 255, 255, 255, 255);
    const uint32_t image = ColourImage(0, 0, 255);
    Set3DParticlesImage(id, image);
    DrawWithParticles();
    EXPECT_TRUE(RgbNear(PixelOfWorld(0, 0, 0), {0, 0, 255}));
    DeleteImage(image);
    ColourImage(255, 0, 0); // may take the freed place; it must not be drawn instead
    DrawWithParticles();
    EXPECT_TRUE(RgbNear(PixelOfWorld(0, 0, 0), {255, 255, 255})) << "plain colour once the image is gone";
}

} // namespace
} // namespace orbix::test

// Emission, the ring, the maximum, key frames, forces, the start zone and spread, driven by
// update steps without drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Random.h"
#include "scene3d/particles/ParticleEmitter3D.h"

namespace orbix::test {
namespace {

// Drives ParticleEmitter3D by hand and checks the pool, counters and render state that result.
// Each test builds its own emitter, applies settings and, where time matters, steps it with
// Update. A step of dt adds dt × frequency to an accumulator, emits the whole part into the ring
// and ages the newborn particles by the full step at once, so frequency and step are picked
// together to give known counts. The tests that depend on random spread seed the generator first,
// since its state lies outside the emitter.
int CountAlive(const ParticleEmitter3D& e) {
    return e.LiveCount();
}

TEST(EmitterUpdate, EmitsWholeParticlesAndKeepsTheFraction) {
    ParticleEmitter3D e(1, {});
    e.SetFrequency(10);
    // 0.35 s × 10 a second adds 3.5: three particles go out and 0.5 waits for the next step.
    e.Update(0.35f);
    EXPECT_EQ(e.EmittedCount(), 3);
    EXPECT_NEAR(e.Accumulator(), 0.5f, 1e-5f);
    EXPECT_EQ(CountAlive(e), 3);
    // Inactive or zero-length steps change nothing.
    e.SetFlag(ParticleEmitter3D::kActive, false);
    e.Update(1);
    EXPECT_EQ(e.EmittedCount(), 3);
    e.SetFlag(ParticleEmitter3D::kActive, true);
    e.Update(0);
    e.Update(-1);
    EXPECT_EQ(e.EmittedCount(), 3);
}

TEST(EmitterUpdate, TheLiveCountLevelsOffAtFrequencyTimesLife) {
    ParticleEmitter3D e(1, {});
    e.SetLife(1);
    e.SetFrequency(100);
    // The pool holds frequency × life slots plus 2 spare, here 100 × 1 + 2.
    ASSERT_EQ(e.Pool().size(), 102u);
    int most = 0;
    for (int frame = 0; frame < 180; ++frame) {
        e.Update(1 / 60.0f);
        most = std::max(most, CountAlive(e));
        // Frame 29 ends the 30th step, so 0.5 s have passed: 50 are born and none is old enough to
        // die.
        if (frame == 29) {
            EXPECT_NEAR(CountAlive(e), 50, 1);
        }
    }
    // After 3 s about 300 were emitted, but only those born in the last second still live.
    EXPECT_NEAR(CountAlive(e), 100, 2);
    EXPECT_LE(most, 102);
    EXPECT_NEAR(e.EmittedCount(), 300, 1);
    EXPECT_FALSE(e.MaxReached());
}

TEST(EmitterUpdate, AFiniteEmitterEmitsItsWholeBurstThenRunsOut) {
    ParticleEmitter3D e(1, {});
    e.SetFrequency(80);
    e.SetLife(0.5f);
    e.SetMax(5);
    // One step adds 8 to the accumulator: all 8 go out although the maximum is 5.
    e.Update(0.1f);
    EXPECT_EQ(e.EmittedCount(), 8);
    // Five more steps bring the burst to age 0.6 s, past its life of 0.5 s. MaxReached needs the
    // count at the maximum and no particle left alive, so it is checked only after they die.
    for (int i = 0; i < 5; ++i)
        e.Update(0.1f);
    EXPECT_EQ(e.EmittedCount(), 8);
    EXPECT_EQ(CountAlive(e), 0);
    EXPECT_TRUE(e.MaxReached());
    // Counting again starts another burst.
    e.ResetCount();
    EXPECT_FALSE(e.MaxReached());
    e.Update(0.1f);
    EXPECT_GT(e.EmittedCount(), 0);
}

TEST(EmitterUpdate, AMaximumOfTwentyAtSixtyFramesAStopsAtTwenty) {
    ParticleEmitter3D e(1, {});
    e.SetFrequency(500);
    e.SetLife(0.2f);
    e.SetMax(20);
    int frames = 0;
    // Each step adds 500 / 60, about 8.3, so the count passes 20 on the third step. The particles
    // then need 0.2 s, or 12 steps, to die, which ends the loop near frame 15. The cap of 600
    // keeps a failing emitter from looping forever.
    while (!e.MaxReached() && frames < 600)
        e.Update(1 / 60.0f), ++frames;
    EXPECT_TRUE(e.MaxReached());
    EXPECT_GE(e.EmittedCount(), 20);
    EXPECT_LT(e.EmittedCount(), 20 + 9); // the last step may overshoot by one step's worth
    EXPECT_LT(frames, 30);
}

// One row of the colour table: the expected red, green and blue of a single particle after the
// given number of steps, with blending on or off.
struct ColourCase {
    std::string name;
    bool interpolate;
    int steps; // of 0.125 s
    float r, g, b;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColourCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyFrameColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(KeyFrameColour, AtAGivenAge) {
    const ColourCase& c = GetParam();
    ParticleEmitter3D e(1, {});
    e.SetFrequency(8); // one particle in the first 0.125 s step
    // Outlives the longest case, 24 steps or 3 s, so slot 0 still holds the live particle when it
    // is read.
    e.SetLife(10);
    e.SetMax(1);
    e.SetFlag(ParticleEmitter3D::kColourInterpolation, c.interpolate);
    e.AddColourKey(0, 1, 0, 0, 1);    // red
    e.AddColourKey(1, 0, 0, 1, 1);    // blue
    e.AddColourKey(2, 0, 1, 0, 0.5f); // green
    for (int i = 0; i < c.steps; ++i)
        e.Update(0.125f);
    const Particle3D& p = e.Pool()[0];
    ASSERT_TRUE(p.alive);
    // Exact steps matter here: 0.125 has no rounding error in binary, so 8 steps land on the key
    // at 1 and not just short of it.
    EXPECT_FLOAT_EQ(p.age, c.steps * 0.125f);
    EXPECT_NEAR(p.colour[0], c.r, 1e-5f);
    EXPECT_NEAR(p.colour[1], c.g, 1e-5f);
    EXPECT_NEAR(p.colour[2], c.b, 1e-5f);
}

// Blended, 12 steps give age 1.5, halfway from blue to green: (0, 0.5, 0.5). Stepped, the same age
// still shows blue, because a key's colour holds until the next key is reached. The generated
// names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ages, KeyFrameColour,
                         ::testing::Values(ColourCase{"blended_at_half", true, 4, 0.5f, 0, 0.5f},
                                           ColourCase{"blended_at_quarter", true, 2, 0.75f, 0, 0.25f},
                                           ColourCase{"blended_into_second_pair", true, 12, 0, 0.5f, 0.5f},
                                           ColourCase{"stepped_still_red_at_half", false, 4, 1, 0, 0},
                                           ColourCase{"stepped_still_red_just_before", false, 7, 1, 0, 0},
                                           ColourCase{"stepped_blue_on_reaching_key", false, 8, 0, 0, 1},
                                           ColourCase{"stepped_blue_between", false, 12, 0, 0, 1},
                                           ColourCase{"stepped_green_at_last", false, 16, 0, 1, 0},
                                           ColourCase{"blended_last_key_held", true, 24, 0, 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(EmitterKeyFrames, AKeyAtAnExistingTimeGoesBeforeIt) {
    ParticleEmitter3D e(1, {});
    e.SetFrequency(8);
    e.SetMax(1);
    e.SetFlag(ParticleEmitter3D::kColourInterpolation, false);
    e.AddColourKey(0, 1, 0, 0, 1);
    e.AddColourKey(1, 0, 1, 0, 1); // green at 1
    e.AddColourKey(1, 0, 0, 1, 1); // blue at 1, goes before green
    // Eight steps reach age 1, the time of both later keys. A particle moves on by one key per
    // step, so the ninth step is needed to reach green.
    for (int i = 0; i < 8; ++i)
        e.Update(0.125f);
    EXPECT_EQ(e.Pool()[0].colour[2], 1.0f) << "blue is reached first";
    e.Update(0.125f);
    EXPECT_EQ(e.Pool()[0].colour[1], 1.0f) << "then green, one key per step";
}

TEST(EmitterKeyFrames, ScalesAlwaysBlendAndStartAtTheFirstKey) {
    ParticleEmitter3D e(1, {});
    e.SetFrequency(8);
    e.SetMax(1);
    e.SetFlag(ParticleEmitter3D::kColourInterpolation, false);
    e.AddScaleKey(0, 1);
    e.AddScaleKey(1, 3);
    // The keys end up as (0, 7), (0, 1), (1, 3), (2, 0).
    e.AddScaleKey(-5, 7); // clamped to time 0, before the other key at 0
    e.AddScaleKey(2, -4); // clamped to scale 0
    e.Update(0.125f);
    // Born at the first key's 7; the second key, also at 0, is passed at once: 1 towards 3.
    EXPECT_NEAR(e.Pool()[0].scale, 1.25f, 1e-5f);
    // Starts at 1 because one step is already done; 12 steps in all give age 1.5.
    for (int i = 1; i < 12; ++i)
        e.Update(0.125f);
    EXPECT_NEAR(e.Pool()[0].scale, 1.5f, 1e-5f) << "halfway from 3 to 0";
}

TEST(EmitterMotion, DirectionForcesAndOffsetMoveTheParticles) {
    ParticleEmitter3D e(1, {5, 0, 0});
    e.SetFrequency(4); // one particle in the first 0.25 s step
    e.SetMax(1);
    e.AddForce(0, 0.6f, {0, -40, 0});
    e.AddForce(3, 2, {100, 0, 0}); // ends before it starts: ignored
    e.Update(0.25f);
    // Refers to the slot in the pool itself, so the checks after each later Update see its new
    // state.
    const Particle3D& p = e.Pool()[0];
    // Velocity (0, 10, 0) less 0.25 × 40, then moved for 0.25 s.
    EXPECT_NEAR(p.velocity.y, 0, 1e-5f);
    EXPECT_NEAR(p.position.y, 0, 1e-5f);
    // Velocity changes before position: 0 - 40 × 0.25 = -10, and the particle then falls 2.5 in
    // this same step.
    e.Update(0.25f);
    EXPECT_NEAR(p.velocity.y, -10, 1e-5f);
    // The end time is compared with the age after the step has been added. At 0.5, the age before
    // it, the force would still have acted.
    e.Update(0.25f); // age 0.75: the force has ended
    EXPECT_NEAR(p.velocity.y, -10, 1e-5f);
    EXPECT_NEAR(p.position.y, -5, 1e-4f);
    EXPECT_NEAR(p.position.x, 5, 1e-6f);
    // Moves particles that are already in flight: x goes from 5 to 6 and z from 0 to 3.
    e.Offset({1, 2, 3});
    EXPECT_NEAR(p.position.x, 6, 1e-6f);
    EXPECT_NEAR(p.position.z, 3, 1e-6f);
}

TEST(EmitterMotion, ZoneSpreadAndSpeedStayWithinTheirRanges) {
    SetRandomSeed(1234);
    ParticleEmitter3D e(1, {100, 0, 0});
    e.SetFrequency(500);
    e.SetLife(1);
    e.SetStartZone({10, -2, 3}, {-10, 2, 3}); // corners sorted per axis; z has no extent
    e.SetDirection({0, 0, 20}, 0);
    e.SetAngles(60, 30);
    e.SetVelocityRange(3, 2); // stored as 2..3
    EXPECT_EQ(e.VelocityMin(), 2);
    EXPECT_EQ(e.VelocityMax(), 3);
    e.Update(0.2f); // 100 particles; positions then include 0.2 s of motion
    ASSERT_EQ(e.EmittedCount(), 100);
    float lowX = 1e9f, highX = -1e9f;
    for (const Particle3D& p : e.Pool()) {
        if (!p.alive) continue;
        // The velocity range multiplies the direction's length of 20, so 2..3 gives speeds of
        // 40..60.
        const float speed = Length(p.velocity);
        EXPECT_GE(speed, 40 - 1e-3f);
        EXPECT_LE(speed, 60 + 1e-3f);
        // Within 30° of +Z sideways and 15° up or down.
        EXPECT_LE(std::fabs(std::atan2(p.velocity.x, p.velocity.z)), 30 * kDegToRad + 1e-4f);
        EXPECT_LE(std::fabs(std::asin(p.velocity.y / speed)), 15 * kDegToRad + 1e-4f);
        // Undoes the motion to recover the birth point, which works only because no force has
        // changed the velocity.
        const Vec3 start = p.position - p.velocity * p.age;
        EXPECT_GE(start.x, 90 - 1e-3f);
        EXPECT_LE(start.x, 110 + 1e-3f);
        EXPECT_NEAR(start.z, 3, 1e-3f);
        lowX = std::min(lowX, start.x), highX = std::max(highX, start.x);
    }
    // The bounds above would also hold if all particles started at the centre; these two show that
    // the zone's width is really used.
    EXPECT_LT(lowX, 95);
    EXPECT_GT(highX, 105);
}

TEST(EmitterMotion, TheSameSeedGivesTheSameParticles) {
    auto run = [] {
        // Seeding inside the lambda makes both runs draw the same random numbers in the same
        // order, so the positions can be compared exactly.
        SetRandomSeed(99);
        ParticleEmitter3D e(1, {});
        e.SetAngles(360, 360);
        e.SetVelocityRange(1, 2);
        e.SetStartZone({-1, -1, -1}, {1, 1, 1});
        e.Update(0.5f);
        return e.Pool()[2].position;
    };
    EXPECT_EQ(run(), run());
}

TEST(EmitterSettings, ClampsAndPoolGrowth) {
    ParticleEmitter3D e(1, {});
    e.SetAngles(360, 360);
    EXPECT_EQ(e.HorizontalAngle(), 360);
    EXPECT_EQ(e.VerticalAngle(), 180);
    e.SetAngles(-5, -5);
    EXPECT_EQ(e.HorizontalAngle(), 0);
    e.SetLife(500);
    EXPECT_EQ(e.Life(), 120);
    e.SetFrequency(15000);
    EXPECT_EQ(e.Frequency(), 500);
    // Both limits together: 500 × 120 + 2. At four corners to a quad that is 240008 vertices, more
    // than 16-bit indices can address.
    EXPECT_EQ(e.Pool().size(), 60002u);
    EXPECT_TRUE(e.HasFlag(ParticleEmitter3D::kIntIndices));
    e.SetSize(-3);
    EXPECT_EQ(e.Size(), 0);
    // Sorting puts -1 first, and the lower bound is then raised to 0.001.
    e.SetVelocityRange(0, -1);
    EXPECT_EQ(e.VelocityMin(), 0.001f);
}

TEST(EmitterSettings, ANewerLargerPoolInsertsDeadSlotsAtTheRingIndex) {
    ParticleEmitter3D e(1, {});
    e.SetLife(100); // nothing dies during the test
    ASSERT_EQ(e.Pool().size(), 1002u);
    ParticleEmitter3D small(2, {});
    ASSERT_EQ(small.Pool().size(), 12u);
    small.SetLife(1);   // 10 a second for 1 s needs 12: unchanged
    small.Update(0.5f); // 5 particles in slots 0..4
    ASSERT_EQ(small.RingIndex(), 5u);
    // The new slots take places 5 to 12 and push the old slots from 5 on to 13 and up. The ring
    // index stays at 5, so the next particle goes into a dead slot and the living ones keep their
    // places.
    small.SetLife(1.8f); // needs 20: 8 dead slots at index 5
    ASSERT_EQ(small.Pool().size(), 20u);
    EXPECT_EQ(small.RingIndex(), 5u);
    for (uint32_t i = 0; i < 20; ++i)
        EXPECT_EQ(small.Pool()[i].alive, i < 5) << "slot " << i;
    small.SetLife(0.5f); // never shrinks
    EXPECT_EQ(small.Pool().size(), 20u);
}

TEST(EmitterSettings, TransparencyModesSetTheRenderState) {
    ParticleEmitter3D e(1, {});
    // A reference, so each SetTransparency call below shows up in it.
    const RenderState& s = e.State();
    EXPECT_TRUE(s.bits & RenderState::kBlendOn); // alpha blend at creation
    EXPECT_EQ(s.BlendSrc(), kBlendSrcAlpha);
    EXPECT_EQ(s.BlendDst(), kBlendOneMinusSrcAlpha);
    EXPECT_FALSE(s.bits & RenderState::kDepthWriteOn);
    EXPECT_EQ(s.DepthFunc(), kDepthLessEqual);
    EXPECT_EQ(s.Cull(), kCullBack);
    EXPECT_TRUE(s.bits & RenderState::kFrontCCW);
    e.SetTransparency(0);
    EXPECT_FALSE(s.bits & RenderState::kBlendOn);
    EXPECT_TRUE(s.bits & RenderState::kDepthWriteOn);
    EXPECT_EQ(s.DepthFunc(), kDepthLess);
    // Mode 2 is additive: source and destination are both taken in full.
    e.SetTransparency(2);
    EXPECT_EQ(s.BlendSrc(), kBlendOne);
    EXPECT_EQ(s.BlendDst(), kBlendOne);
    const uint32_t before = s.bits;
    // An unknown mode is ignored and leaves the previous state in place.
    e.SetTransparency(7);
    EXPECT_EQ(s.bits, before);
}

} // namespace
} // namespace orbix::test

// The emitter commands: creation with and without an ID, the exact reports for a missing
// emitter, image checks, getters, and the count reaching the maximum through the commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ErrorReport.h"
#include "scene3d/particles/Particles3DFrame.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include <orbix/Particles.h>

namespace orbix::test {
namespace {

// Runs the public particle commands by emitter ID and compares their results and recorded error
// texts. The commands share one registry and one error state, so the fixture prepares the errors
// before each test and empties the registry after it. A failing command leaves its message in
// GetLastErrorText and raises a flag that GetErrorOccurred reads and clears. Tests therefore call
// GetErrorOccurred once just to drop an expected error before they check that later calls are
// silent.
class ParticleCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        SetErrorMode(kErrorRecordOnly);
        // Called for its side effect: it clears a flag left by an earlier test, which would
        // otherwise fail the EXPECT_FALSE checks.
        GetErrorOccurred();
    }
    // Also restarts automatic numbering. More than one test expects its first automatic ID to be
    // 100001, and the missing-emitter test needs ID 9 to be free.
    void TearDown() override { Reset3DParticles(); }
};

TEST_F(ParticleCommands, CreatesWithAutomaticAndGivenIds) {
    // Three arguments are a position and the ID is chosen automatically; with four, the first is
    // the ID.
    EXPECT_EQ(Create3DParticles(1, 2, 3), 100001u);
    EXPECT_EQ(Create3DParticles(0, 0, 0), 100002u);
    Create3DParticles(7, 4, 5, 6);
    EXPECT_EQ(Get3DParticlesExists(7), 1);
    EXPECT_EQ(Get3DParticlesZ(7), 6);
    EXPECT_EQ(Get3DParticlesX(100001), 1);
    // From here on the values are the defaults of a new emitter. Its size is 0, so it draws
    // nothing until a size is set.
    EXPECT_EQ(Get3DParticlesDirectionY(7), 10);
    EXPECT_EQ(Get3DParticlesLife(7), 3);
    EXPECT_EQ(Get3DParticlesFrequency(7), 10);
    EXPECT_EQ(Get3DParticlesSize(7), 0);
    EXPECT_EQ(Get3DParticlesActive(7), 1);
    EXPECT_EQ(Get3DParticlesVisible(7), 1);
    EXPECT_FALSE(GetErrorOccurred());

    // An explicit 0 is refused, which keeps 0 free as the return value for a failed automatic
    // creation.
    Create3DParticles(0, 1, 1, 1);
    EXPECT_EQ(GetLastErrorText(), "Failed to create 3D particle emitter 0, ID must be greater than 0");
    // The refused call asks for X = 1, so reading 4 afterwards shows that the first emitter was
    // not replaced.
    Create3DParticles(7, 1, 1, 1);
    EXPECT_EQ(GetLastErrorText(), "Failed to create 3D particle emitter 7, ID already exists");
    EXPECT_EQ(Get3DParticlesX(7), 4) << "the existing emitter is untouched";

    // With automatic IDs capped at 2 and both taken, none is free.
    Create3DParticles(1, 0, 0, 0);
    Create3DParticles(2, 0, 0, 0);
    Emitters3D().SetMaxId(2);
    EXPECT_EQ(Create3DParticles(0, 0, 0), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to create 3D particle emitter, no free ID found");
    // The cap belongs to the registry and not to the fixture, so it is put back here; the
    // automatic IDs other tests expect lie far above 2.
    Emitters3D().SetMaxId(kMaxAutoId);

    Delete3DParticles(7);
    Delete3DParticles(7);
    EXPECT_EQ(Get3DParticlesExists(7), 0);
    // The failed creations above left the flag set. Clearing it here limits the last check to the
    // two calls on 12345.
    GetErrorOccurred();
    Delete3DParticles(12345);
    EXPECT_EQ(Get3DParticlesExists(12345), 0);
    EXPECT_FALSE(GetErrorOccurred()) << "deleting or asking about a missing emitter is silent";
}

// A command to run on a missing emitter, and the exact text it must leave behind.
struct MissingCase {
    std::function<void()> call;
    std::string message;
};

TEST_F(ParticleCommands, EveryCommandOnAMissingEmitterReportsIt) {
    // No emitter is created in this test, so 9 does not exist. The getter rows also check, inside
    // the lambda, that the result falls back to 0.
    const MissingCase cases[] = {
        {[] { Set3DParticlesPosition(9, 1, 2, 3); },
         "Failed to set 3D particle emitter 9 position, emitter does not exist"},
        {[] { Set3DParticlesDirection(9, 1, 2, 3, 0); },
         "Failed to set 3D particle emitter 9 direction, emitter does not exist"},
        {[] { Set3DParticlesAngle(9, 1, 2); },
         "Failed to set 3D particle emitter 9 angle, emitter does not exist"},
        {[] { Set3DParticlesVelocityRange(9, 1, 2); },
         "Failed to set 3D particle emitter 9 velocity range, emitter does not exist"},
        {[] { Set3DParticlesSize(9, 1); },
         "Failed to set 3D particle emitter 9 size, emitter does not exist"},
        {[] { Set3DParticlesLife(9, 1); },
         "Failed to set 3D particle emitter 9 life, emitter does not exist"},
        {[] { Set3DParticlesFrequency(9, 1); },
         "Failed to set 3D particle emitter 9 frequency, emitter does not exist"},
        {[] { Set3DParticlesMax(9, 1); }, "Failed to set 3D particle emitter 9 max, emitter does not exist"},
        {[] { Set3DParticlesStartZone(9, 0, 0, 0, 1, 1, 1); },
         "Failed to set 3D particle emitter 9 start zone, emitter does not exist"},
        {[] { Set3DParticlesImage(9, 0); },
         "Failed to set 3D particle emitter 9 image, emitter does not exist"},
        {[] { Set3DParticlesTransparency(9, 0); },
         "Failed to set 3D particle emitter 9 transparency, emitter does not exist"},
        {[] { Set3DParticlesColorInterpolation(9, 0); },
         "Failed to set 3D particle emitter 9 color interpolation, emitter does not exist"},
        {[] { Set3DParticlesActive(9, 0); },
         "Failed to set 3D particle emitter 9 active, emitter does not exist"},
        {[] { Set3DParticlesVisible(9, 0); },
         "Failed to set 3D particle emitter 9 visibility, emitter does not exist"},
        {[] { Add3DParticlesColorKeyFrame(9, 0, 1, 2, 3, 4); },
         "Failed to add 3D particle emitter 9 color, emitter does not exist"},
        {[] { Add3DParticlesScaleKeyFrame(9, 0, 1); },
         "Failed to add 3D particle emitter 9 scale, emitter does not exist"},
        {[] { Add3DParticlesForce(9, 0, 1, 0, 0, 0); },
         "Failed to add 3D particle emitter 9 force, emitter does not exist"},
        {[] { Clear3DParticlesColors(9); },
         "Failed to clear 3D particle emitter 9 colors, emitter does not exist"},
        {[] { Clear3DParticlesScales(9); },
         "Failed to clear 3D particle emitter 9 scales, emitter does not exist"},
        {[] { Clear3DParticlesForces(9); },
         "Failed to clear 3D particle emitter 9 forces, emitter does not exist"},
        {[] { Offset3DParticles(9, 1, 1, 1); },
         "Failed to offset 3D particle emitter 9, emitter does not exist"},
        {[] { Reset3DParticleCount(9); },
         "Failed to reset 3D particle emitter 9 count, emitter does not exist"},
        {[] { Update3DParticles(9, 0.1f); },
         "Failed to update 3D particle emitter 9, emitter does not exist"},
        {[] { Draw3DParticles(9); }, "Failed to draw 3D particle emitter 9, emitter does not exist"},
        {[] { EXPECT_EQ(Get3DParticlesX(9), 0); },
         "Failed to get 3D particle emitter 9 X, emitter does not exist"},
        {[] { EXPECT_EQ(Get3DParticlesDirectionZ(9), 0); },
         "Failed to get 3D particle emitter 9 direction Z, emitter does not exist"},
        {[] { EXPECT_EQ(Get3DParticlesLife(9), 0); },
         "Failed to get 3D particle emitter 9 life, emitter does not exist"},
        {[] { EXPECT_EQ(Get3DParticlesActive(9), 0); },
         "Failed to get 3D particle emitter 9 active, emitter does not exist"},
        {[] { EXPECT_EQ(Get3DParticlesMaxReached(9), 0); },
         "Failed to get 3D particle emitter 9 max reached, emitter does not exist"},
    };
    // The error is not cleared between rows. That works because all the messages differ: a command
    // that reported nothing would leave the text of the row before and fail the comparison. A new
    // row needs a message of its own for the same reason.
    for (const MissingCase& c : cases) {
        c.call();
        EXPECT_EQ(GetLastErrorText(), c.message);
    }
}

TEST_F(ParticleCommands, AMissingImageIsReportedAndChangesNothing) {
    const uint32_t id = Create3DParticles(0, 0, 0);
    Set3DParticlesImage(id, 4242);
    EXPECT_EQ(GetLastErrorText(),
              "Failed to set 3D particle emitter 100001 image, image 4242 does not exist");
    // Drops the expected error so that the next check concerns only the call with image 0.
    GetErrorOccurred();
    // Image 0 stands for no image, so it is accepted without a lookup failure.
    Set3DParticlesImage(id, 0);
    EXPECT_FALSE(GetErrorOccurred());
}

TEST_F(ParticleCommands, TheCountReachesTheMaximumAndTheEmitterRunsOut) {
    // The numbers: 200 a second gives about 3.3 particles a step, so the maximum of 30 is reached
    // after about 9 steps. Each particle lives 0.5 s, or 30 steps, so the last of them die at
    // about frame 40.
    const uint32_t id = Create3DParticles(0, 0, 0);
    Set3DParticlesFrequency(id, 200);
    Set3DParticlesLife(id, 0.5f);
    Set3DParticlesMax(id, 30);
    int frame = 0;
    // Ten steps are only 0.17 s. The count is at or close to 30 by then, but no particle has
    // reached 0.5 s, so the maximum is not yet reported as reached.
    for (; frame < 10; ++frame)
        Update3DParticlesAll(1 / 60.0f);
    EXPECT_EQ(Get3DParticlesMaxReached(id), 0) << "still alive";
    // Carries on from the same frame counter, so frame stays the total number of steps. The limit
    // of 60 leaves room beyond the expected 40 and still ends the loop if the maximum is never
    // reported.
    for (; frame < 60 && !Get3DParticlesMaxReached(id); ++frame)
        Update3DParticlesAll(1 / 60.0f);
    EXPECT_EQ(Get3DParticlesMaxReached(id), 1);
    EXPECT_GE(frame, 30); // the last ones live half a second
    // Sets the count back below 30, which is enough to withdraw the report although no new
    // particle has been emitted.
    Reset3DParticleCount(id);
    EXPECT_EQ(Get3DParticlesMaxReached(id), 0);
    Set3DParticlesMax(id, -1);
    // Updates this one emitter by ID instead of all of them. With the maximum at -1 the step emits
    // about 20 more, 0.1 × 200, and the maximum is still not reported as reached.
    Update3DParticles(id, 0.1f);
    EXPECT_EQ(Get3DParticlesMaxReached(id), 0);
    EXPECT_FALSE(GetErrorOccurred());
}

} // namespace
} // namespace orbix::test

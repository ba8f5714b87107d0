// The automatic render scale: down in steps while frames run slow, up again while they keep
// up, never below half, and no flicker between two scales.
#include <gtest/gtest.h>

#include <vector>

#include "RenderScaleGovernor.h"

namespace zindral::test {
namespace {

// Frames of 1/64 s, a time floats sum exactly.
constexpr float kFrame = 1.0f / 64.0f;

float Hold(RenderScaleGovernor& governor, float fps, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i)
        governor.Step(fps, kFrame);
    return governor.Scale();
}

struct Phase {
    float fps, seconds, scaleAfter;
};

struct GovernorCase {
    const char* name;
    std::vector<Phase> phases;
};

class Governor : public ::testing::TestWithParam<GovernorCase> {};

TEST_P(Governor, FollowsTheFrameRate) {
    RenderScaleGovernor governor;
    for (size_t i = 0; i < GetParam().phases.size(); ++i) {
        const Phase& phase = GetParam().phases[i];
        EXPECT_EQ(Hold(governor, phase.fps, phase.seconds), phase.scaleAfter) << "phase " << i;
    }
}

const GovernorCase kCases[] = {
    {"SteadySixtyStaysFull", {{60, 60, 1.0f}}},
    {"SlowFramesStepDownEveryHalfSecond", {{45, 0.484375f, 1.0f}, {45, kFrame, 0.875f}, {45, 0.5f, 0.75f}}},
    {"NeverBelowHalf", {{20, 30, 0.5f}}},
    {"ABriefDipChangesNothing", {{40, 0.25f, 1.0f}, {60, 1, 1.0f}, {40, 0.25f, 1.0f}}},
    // Between the thresholds neither time builds up.
    {"HoveringBetweenTheThresholdsHolds", {{45, 1, 0.75f}, {57, 60, 0.75f}}},
    {"FastFramesStepUpEveryThreeSeconds",
     {{45, 1, 0.75f}, {60, 2.984375f, 0.75f}, {60, kFrame, 0.875f}, {60, 3, 1.0f}, {60, 30, 1.0f}}},
    // A step up that brought the slow frames back waits twice as long before the next.
    {"AFailedStepUpDoublesTheWait",
     {{45, 1, 0.75f},
      {60, 3, 0.875f},
      {45, 0.5f, 0.75f},
      {60, 5.984375f, 0.75f},
      {60, kFrame, 0.875f},
      {45, 0.5f, 0.75f},
      {60, 11.984375f, 0.75f},
      {60, kFrame, 0.875f}}},
};

INSTANTIATE_TEST_SUITE_P(Table, Governor, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GovernorCase>& info) { return info.param.name; });

TEST(GovernorReset, GoesBackToTheFullScaleAndTheFirstWait) {
    RenderScaleGovernor governor;
    Hold(governor, 45, 1);
    Hold(governor, 60, 3);
    Hold(governor, 45, 0.5f);
    governor.Reset();
    EXPECT_EQ(governor.Scale(), 1.0f);
    Hold(governor, 45, 0.5f);
    EXPECT_EQ(Hold(governor, 60, 3), 1.0f) << "the doubled wait went with the reset";
}

} // namespace
} // namespace zindral::test

// The nine interpolation curves at their begin, middle and end.
#include <gtest/gtest.h>

#include <cmath>

#include "tween/TweenEasing.h"

namespace orbix {
namespace {

TEST(TweenCurves, BeginMiddleEnd) {
    // The middles are written as formulas so the arithmetic stays visible: mode 4 gives 0.03125,
    // mode 7 gives 0.875 and mode 8 comes to 1 because its sine is zero there.
    const float pi = 3.1415927f;
    struct Case {
        int mode;
        float middle; // f(0.5)
    } cases[] = {
        {0, 0.5f},
        {1, 0.5f},
        {2, 1.0f - 8.0f * 0.0625f},
        {3, 0.25f},
        {4, 0.5f / 16.0f},
        {5, 0.75f},
        {6, 1.0f - 0.5f / 16.0f},
        {7, 1.0f + std::fabs(std::sin(1.25f * pi - pi / 2)) * std::pow(2.0f, -1.5f) * -0.5f},
        {8, 1.0f + std::sin(1.5f * pi - pi / 2) * std::pow(2.0f, -2.5f) * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_NEAR(TweenCurve(c.mode, 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(TweenCurve(c.mode, 0.5f), c.middle, 1e-5);
        EXPECT_NEAR(TweenCurve(c.mode, 1.0f), 1.0f, 1e-6);
    }
}

// With 0.4 in the mode 7 expression above, the sine becomes 1 and drops out, leaving about 0.739.
// Valid modes run from 0 to 8.
TEST(TweenCurves, BounceAtPointFourAndUnknownModes) {
    EXPECT_NEAR(TweenCurve(7, 0.4f), 1.0f + std::pow(2.0f, -1.2f) * -0.6f, 1e-5);
    EXPECT_FALSE(IsTweenMode(-1));
    EXPECT_FALSE(IsTweenMode(9));
    EXPECT_TRUE(IsTweenMode(8));
}

} // namespace
} // namespace orbix

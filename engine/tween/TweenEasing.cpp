/*
 * Maps normalised time to an eased fraction by a stateless switch on the mode; a mode outside the
 * range gives 0.
 */
#include "tween/TweenEasing.h"

#include <cmath>

namespace orbix {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
} // namespace

bool IsTweenMode(int mode) {
    return mode >= 0 && mode < kTweenModeCount;
}

float TweenCurve(int mode, float t) {
    switch (mode) {
    case 0:
        return t;
    case 1:
        return t * t * (3.0f - 2.0f * t);
    case 2: {
        // Two quartic halves meet at t = 0.5, where each gives 8 * 0.0625 = 0.5.
        if (t < 0.5f) return 8.0f * t * t * t * t;
        float u = 1.0f - t;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case 3:
        return t * t;
    case 4:
        return t * std::pow(256.0f, t - 1.0f);
    case 5:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case 6:
        return 1.0f - std::pow(256.0f, -t) * (1.0f - t);
    case 7:
        // The absolute value keeps the bounces from passing 1.
        return 1.0f + std::fabs(std::sin(2.5f * kPi * t - kHalfPi)) * std::pow(2.0f, -3.0f * t) * (t - 1.0f);
    case 8:
        // Without the absolute value this swings past 1: t = 1/3 gives about 1.21.
        return 1.0f + std::sin(3.0f * kPi * t - kHalfPi) * std::pow(2.0f, -5.0f * t) * (1.0f - t);
    default:
        return 0.0f;
    }
}

} // namespace orbix

#pragma once
// The nine interpolation curves every tweened value uses: f(0) = 0 and f(1) = 1 for all.
namespace orbix {

inline constexpr int kTweenModeCount = 9;

// Fraction of the way from begin to end at normalised time t (0..1) for mode 0-8.
float TweenCurve(int mode, float t);
bool IsTweenMode(int mode);

} // namespace orbix

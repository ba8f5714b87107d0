/*
 * Computes a custom tween's used slots, rounding the integer ones; unused slots keep their value.
 */
#include "tween/CustomTween.h"

#include <cmath>

namespace orbix {

void TweenCustom::Apply(float elapsed, void*, int) {
    float v;
    for (int i = 0; i < kTweenCustomSlots; ++i)
        if (Value(slots_[i], elapsed, v)) current_[i] = i < kTweenCustomInteger1 ? v : std::round(v);
}

} // namespace orbix

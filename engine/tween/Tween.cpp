/*
 * Computes a slot's value at a given time; ColourValue builds on Value and fails with it.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "tween/TweenEasing.h"

namespace orbix {

bool Tween::Value(const TweenSlot& slot, float elapsed, float& out) const {
    if (!IsTweenMode(slot.mode)) return false;
    // Times outside the tween hold its ends: with duration 2, elapsed 3 gives t = 1.
    float t = std::clamp(elapsed, 0.0f, duration) / duration;
    out = slot.begin + (slot.end - slot.begin) * TweenCurve(slot.mode, t);
    return true;
}

bool Tween::ColourValue(const TweenSlot& slot, float elapsed, float& out) const {
    if (!Value(slot, elapsed, out)) return false;
    out = std::round(out) / 255.0f;
    return true;
}

} // namespace orbix

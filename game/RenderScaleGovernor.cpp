/*
 * Times how long the frame rate has stayed slow or fast and moves the scale one step when a hold
 * time is up.
 */
#include "RenderScaleGovernor.h"

#include <algorithm>

namespace zindral {

float RenderScaleGovernor::Step(float fps, float seconds) {
    sinceRaise_ += seconds;
    // Between the thresholds nothing builds up: a rate hovering there changes nothing.
    slowFor_ = fps < kLowerBelowFps ? slowFor_ + seconds : 0.0f;
    fastFor_ = fps >= kRaiseFromFps ? fastFor_ + seconds : 0.0f;
    if (slowFor_ >= kLowerAfter && scale_ > kMinScale) {
        // Repeated failures make the wait 6, 12, 24 and then 48 seconds; only Reset brings it back
        // to 3.
        if (sinceRaise_ < kFailedRaiseWithin) raiseWait_ = std::min(raiseWait_ * 2.0f, kMaxRaiseWait);
        scale_ = std::max(scale_ - kStep, kMinScale);
        slowFor_ = 0.0f;
    } else if (fastFor_ >= raiseWait_ && scale_ < 1.0f) {
        scale_ = std::min(scale_ + kStep, 1.0f);
        fastFor_ = 0.0f;
        sinceRaise_ = 0.0f;
    }
    return scale_;
}

} // namespace zindral

#pragma once
// The automatic render scale: the 3D scene's resolution steps down while frames run slower
// than the display's 60 a second and back up while they keep up. Separate thresholds and hold
// times keep it from switching back and forth; a step up that made frames slow again makes the
// next one wait twice as long.

namespace zindral {

class RenderScaleGovernor {
  public:
    static constexpr float kMinScale = 0.5f, kStep = 0.125f;
    // Below this smoothed rate, held for kLowerAfter seconds, the scale steps down.
    static constexpr float kLowerBelowFps = 55.0f, kLowerAfter = 0.5f;
    // From this rate up, held for the raise wait (kRaiseAfter at first), it steps up.
    static constexpr float kRaiseFromFps = 59.0f, kRaiseAfter = 3.0f, kMaxRaiseWait = 48.0f;
    // A step down within this long after a step up counts the step up as a failure.
    static constexpr float kFailedRaiseWithin = 5.0f;

    // After a frame of `seconds` with the smoothed rate `fps`: the scale to draw at from now.
    float Step(float fps, float seconds);
    float Scale() const { return scale_; }
    // Back to the full resolution and the first raise wait.
    void Reset() { *this = RenderScaleGovernor{}; }

  private:
    float scale_ = 1.0f;
    float slowFor_ = 0.0f, fastFor_ = 0.0f;
    float raiseWait_ = kRaiseAfter;
    float sinceRaise_ = kFailedRaiseWithin; // no step up yet
};

} // namespace zindral

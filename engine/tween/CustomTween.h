#pragma once
// Custom tweens: four floats and four integers a program reads back, with no target.
#include <array>

#include "tween/Tween.h"

namespace orbix {

// The floats stand before the integers.
enum CustomTweenSlot : int {
    kTweenCustomFloat1,
    kTweenCustomFloat2,
    kTweenCustomFloat3,
    kTweenCustomFloat4,
    kTweenCustomInteger1,
    kTweenCustomInteger2,
    kTweenCustomInteger3,
    kTweenCustomInteger4,
    kTweenCustomSlots
};

// Each slot keeps its current value for the getters.
class TweenCustom : public TweenWithSlots<TweenKind::kCustom, kTweenCustomSlots> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
    float Current(int index) const { return current_[index]; }

  private:
    std::array<float, kTweenCustomSlots> current_{};
};

} // namespace orbix

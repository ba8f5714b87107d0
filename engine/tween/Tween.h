#pragma once
// Tweens: reusable descriptions of how properties of a target change over a duration.
// Each property slot has a begin value, an end value and an interpolation mode (-1 = unused).
// Each kind lives with its targets: sprites and texts in graphics2d, objects and cameras behind
// the 3D target adapters; custom tweens have no target.
#include <array>
#include <cstdint>

namespace orbix {

enum class TweenKind : int { kSprite = 1, kText = 2, kChar = 3, kObject = 4, kCamera = 5, kCustom = 6 };

struct TweenSlot {
    float begin = 0, end = 0;
    int mode = -1;
};

class Tween {
  public:
    explicit Tween(float duration) : duration(duration) {}
    virtual ~Tween() = default;
    virtual TweenKind Kind() const = 0;
    // Writes the values for `elapsed` seconds into the target (null for custom tweens).
    virtual void Apply(float elapsed, void* target, int charIndex) = 0;
    virtual TweenSlot* Slot(int index) = 0;

    // Interpolated value of a used slot; false for unused slots and unknown modes.
    bool Value(const TweenSlot& slot, float elapsed, float& out) const;
    // Colour slots hold 0-255 integers; the value is rounded and given back as 0..1.
    bool ColourValue(const TweenSlot& slot, float elapsed, float& out) const;

    uint32_t id = 0;
    float duration;
};

template <TweenKind K, int N> class TweenWithSlots : public Tween {
  public:
    using Tween::Tween;
    static constexpr int kSlotCount = N;
    TweenKind Kind() const override { return K; }
    TweenSlot* Slot(int index) override { return index >= 0 && index < N ? &slots_[index] : nullptr; }

  protected:
    std::array<TweenSlot, N> slots_{};
};

} // namespace orbix

#pragma once
// Tweens: reusable descriptions of how properties of a target change over a duration.
// Each property slot has a begin value, an end value and an interpolation mode (-1 = unused).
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

// The slots of each kind by name: the setter commands write them, Apply reads them. The colour
// channels stand together, red first.
enum SpriteTweenSlot : int {
    kTweenSpriteX,
    kTweenSpriteY,
    kTweenSpriteXByOffset,
    kTweenSpriteYByOffset,
    kTweenSpriteAngle,
    kTweenSpriteSizeX,
    kTweenSpriteSizeY,
    kTweenSpriteRed,
    kTweenSpriteGreen,
    kTweenSpriteBlue,
    kTweenSpriteAlpha,
    kTweenSpriteSlots
};

enum TextTweenSlot : int {
    kTweenTextX,
    kTweenTextY,
    kTweenTextAngle,
    kTweenTextSize,
    kTweenTextSpacing,
    kTweenTextLineSpacing,
    kTweenTextRed,
    kTweenTextGreen,
    kTweenTextBlue,
    kTweenTextAlpha,
    kTweenTextSlots
};

enum CharTweenSlot : int {
    kTweenCharX,
    kTweenCharY,
    kTweenCharAngle,
    kTweenCharRed,
    kTweenCharGreen,
    kTweenCharBlue,
    kTweenCharAlpha,
    kTweenCharSlots
};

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

class TweenSprite : public TweenWithSlots<TweenKind::kSprite, kTweenSpriteSlots> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
};

class TweenText : public TweenWithSlots<TweenKind::kText, kTweenTextSlots> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
};

class TweenChar : public TweenWithSlots<TweenKind::kChar, kTweenCharSlots> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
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

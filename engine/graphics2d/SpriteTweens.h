#pragma once
// Sprite, text and per-character tweens: their targets are the sprites and texts themselves.
#include "tween/Tween.h"

namespace orbix {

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

} // namespace orbix

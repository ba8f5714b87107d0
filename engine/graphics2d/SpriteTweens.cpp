/*
 * Writes the values of a tween at a given elapsed time into its target sprite, text or single
 * character. Each Apply goes through its slots in a fixed order and calls a setter only for those
 * that yield a value, so other properties stay as they are. Where two slots touch the same
 * property, the later one wins.
 */
#include "graphics2d/SpriteTweens.h"

#include "graphics2d/Sprite.h"
#include "graphics2d/Text.h"

namespace orbix {
namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
}

void TweenSprite::Apply(float elapsed, void* target, int) {
    auto& s = *static_cast<Sprite*>(target);
    // Holds a value only after Value or ColourValue has returned true, so it must not be read
    // outside those branches.
    float v;
    if (Value(slots_[kTweenSpriteX], elapsed, v)) s.SetX(v);
    if (Value(slots_[kTweenSpriteY], elapsed, v)) s.SetY(v);
    // The setter takes both coordinates, so the other one is read back from the sprite. This lets
    // the X and Y slots run one after the other without undoing each other.
    if (Value(slots_[kTweenSpriteXByOffset], elapsed, v)) s.SetPositionByOffset(v, s.GetYByOffset());
    if (Value(slots_[kTweenSpriteYByOffset], elapsed, v)) s.SetPositionByOffset(s.GetXByOffset(), v);
    if (Value(slots_[kTweenSpriteAngle], elapsed, v)) s.SetAngleRad(v * kDegToRad);
    // A 40 by 20 sprite whose SizeX slot yields 60 gets SetSize(60, 20).
    if (Value(slots_[kTweenSpriteSizeX], elapsed, v)) s.SetSize(v, s.Height());
    if (Value(slots_[kTweenSpriteSizeY], elapsed, v)) s.SetSize(s.Width(), v);
    if (ColourValue(slots_[kTweenSpriteRed], elapsed, v)) s.SetRed(v);
    if (ColourValue(slots_[kTweenSpriteGreen], elapsed, v)) s.SetGreen(v);
    if (ColourValue(slots_[kTweenSpriteBlue], elapsed, v)) s.SetBlue(v);
    if (ColourValue(slots_[kTweenSpriteAlpha], elapsed, v)) s.SetAlpha(v);
}

void TweenText::Apply(float elapsed, void* target, int) {
    auto& t = *static_cast<Text*>(target);
    float v;
    if (Value(slots_[kTweenTextX], elapsed, v)) t.SetPosition(v, t.Y());
    if (Value(slots_[kTweenTextY], elapsed, v)) t.SetPosition(t.X(), v);
    if (Value(slots_[kTweenTextAngle], elapsed, v)) t.SetAngleRad(v * kDegToRad);
    if (Value(slots_[kTweenTextSize], elapsed, v)) t.SetSize(v);
    if (Value(slots_[kTweenTextSpacing], elapsed, v)) t.SetSpacing(v);
    if (Value(slots_[kTweenTextLineSpacing], elapsed, v)) t.SetLineSpacing(v);
    // Relies on the colour slots standing together in the enum, red first: c = 2 reaches
    // kTweenTextBlue.
    for (int c = 0; c < 4; ++c)
        if (ColourValue(slots_[kTweenTextRed + c], elapsed, v)) t.SetColourChannel(c, v);
}

// The target is the whole text; index picks the character that each setter changes.
void TweenChar::Apply(float elapsed, void* target, int index) {
    auto& t = *static_cast<Text*>(target);
    float v;
    if (Value(slots_[kTweenCharX], elapsed, v)) t.SetCharX(index, v);
    if (Value(slots_[kTweenCharY], elapsed, v)) t.SetCharY(index, v);
    if (Value(slots_[kTweenCharAngle], elapsed, v)) t.SetCharAngleRad(index, v * kDegToRad);
    for (int c = 0; c < 4; ++c)
        if (ColourValue(slots_[kTweenCharRed + c], elapsed, v)) t.SetCharColourChannel(index, c, v);
}

} // namespace orbix

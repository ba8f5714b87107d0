/*
 * Exposes the tween commands for sprite, text, char and custom tweens as thin free functions. The
 * create commands build one concrete tween type through shared helpers, the exists commands look
 * an id up together with a kind, and each setter hands the begin value, end value and mode of one
 * property slot to SetTweenSlot. The constant tables supply what differs between the kinds: the
 * kind itself, its wording and its property names. No state is kept here, so a tween is created
 * first and reached by its id from then on.
 */
#include <orbix/Tweens.h>

#include <iterator>

#include "graphics2d/TweenCommandHelpers.h"

namespace orbix {
namespace {

// Eleven names, in the same order as the sprite setters below. A new property needs its name here,
// its slot constant and its setter added together.
constexpr const char* kSpriteProperties[] = {"X",     "Y",   "X by offset", "Y by offset", "Angle", "SizeX",
                                             "SizeY", "Red", "Green",       "Blue",        "Alpha"};
// Text has a single Size where sprites have SizeX and SizeY, and adds two kinds of spacing, which
// makes ten names.
constexpr const char* kTextProperties[] = {"X",   "Y",     "Angle", "Size", "Spacing", "Line Spacing",
                                           "Red", "Green", "Blue",  "Alpha"};
constexpr const char* kCharProperties[] = {"X", "Y", "Angle", "Red", "Green", "Blue", "Alpha"};
// The four float names come before the four integer names, matching the order of the setters.
constexpr const char* kCustomProperties[] = {"float1",   "float2",   "float3",   "float4",
                                             "integer1", "integer2", "integer3", "integer4"};
// The build stops here if a name list and its slot count disagree, for instance after a twelfth
// sprite slot is added without a name. Just the count is compared: two swapped names would still
// compile, so the order has to be kept by hand.
static_assert(std::size(kSpriteProperties) == kTweenSpriteSlots);
static_assert(std::size(kTextProperties) == kTweenTextSlots);
static_assert(std::size(kCharProperties) == kTweenCharSlots);
static_assert(std::size(kCustomProperties) == kTweenCustomSlots);

// Each table bundles a kind with its bare noun, the noun with its article and the name list, so
// one SetTweenSlot can serve every setter of that kind. The table and the slot constant used in a
// setter must belong to the same kind.
constexpr TweenSlotWords kSprites{TweenKind::kSprite, "sprite tween", "a sprite tween", kSpriteProperties};
constexpr TweenSlotWords kTexts{TweenKind::kText, "text tween", "a text tween", kTextProperties};
constexpr TweenSlotWords kChars{TweenKind::kChar, "char tween", "a char tween", kCharProperties};
constexpr TweenSlotWords kCustoms{TweenKind::kCustom, "custom tween", "a custom tween", kCustomProperties};

} // namespace

// The one-argument form returns the new id, because the caller did not supply one.
uint32_t CreateTweenSprite(float duration) {
    return CreateTweenAuto<TweenSprite>("sprite tween", duration);
}
// Here the caller chooses the id, so nothing is returned. The two forms differ by argument count:
// CreateTweenSprite(2) takes 2 as a duration, not as an id.
void CreateTweenSprite(uint32_t id, float duration) {
    CreateTweenWithId<TweenSprite>(id, "sprite tween", duration);
}
// The kind is part of the lookup, so the question is whether the id is a sprite tween, not whether
// it is a tween at all.
int GetTweenSpriteExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kSprite) ? 1 : 0;
}
// The id, values and mode are forwarded as given, as in the other setters, so a check on them
// belongs in SetTweenSlot and not in a single command.
void SetTweenSpriteX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteX, begin, end, mode);
}
void SetTweenSpriteY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteY, begin, end, mode);
}
// A separate slot from X. In cSprite the two readings differ by the offset: with the default
// offset of 5, a by-offset X of 5 reads as a plain X of 0.
void SetTweenSpriteXByOffset(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteXByOffset, begin, end, mode);
}
void SetTweenSpriteYByOffset(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteYByOffset, begin, end, mode);
}
// No unit conversion happens here, so begin and end must already be in the unit the tween works
// with.
void SetTweenSpriteAngle(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteAngle, begin, end, mode);
}
void SetTweenSpriteSizeX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteSizeX, begin, end, mode);
}
void SetTweenSpriteSizeY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteSizeY, begin, end, mode);
}
void SetTweenSpriteRed(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteRed, begin, end, mode);
}
void SetTweenSpriteGreen(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteGreen, begin, end, mode);
}
void SetTweenSpriteBlue(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteBlue, begin, end, mode);
}
void SetTweenSpriteAlpha(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteAlpha, begin, end, mode);
}
// The template argument decides the type that is built and the string is wording alone, so the two
// must be kept in step by hand.
uint32_t CreateTweenText(float duration) {
    return CreateTweenAuto<TweenText>("text tween", duration);
}
void CreateTweenText(uint32_t id, float duration) {
    CreateTweenWithId<TweenText>(id, "text tween", duration);
}
int GetTweenTextExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kText) ? 1 : 0;
}
void SetTweenTextX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextX, begin, end, mode);
}
void SetTweenTextY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextY, begin, end, mode);
}
void SetTweenTextAngle(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextAngle, begin, end, mode);
}
void SetTweenTextSize(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextSize, begin, end, mode);
}
void SetTweenTextSpacing(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextSpacing, begin, end, mode);
}
void SetTweenTextLineSpacing(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextLineSpacing, begin, end, mode);
}
void SetTweenTextRed(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextRed, begin, end, mode);
}
void SetTweenTextGreen(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextGreen, begin, end, mode);
}
void SetTweenTextBlue(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextBlue, begin, end, mode);
}
void SetTweenTextAlpha(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kTexts, id, kTweenTextAlpha, begin, end, mode);
}
// The wording is "text char tween" here but "char tween" in the kChars table, so a search for one
// phrase does not find all uses.
uint32_t CreateTweenChar(float duration) {
    return CreateTweenAuto<TweenChar>("text char tween", duration);
}
void CreateTweenChar(uint32_t id, float duration) {
    CreateTweenWithId<TweenChar>(id, "text char tween", duration);
}
int GetTweenCharExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kChar) ? 1 : 0;
}
// The tween does not say which character it moves. PlayTween takes the charIndex when an instance
// starts, so one char tween can be played on several characters.
void SetTweenCharX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharX, begin, end, mode);
}
void SetTweenCharY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharY, begin, end, mode);
}
void SetTweenCharAngle(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharAngle, begin, end, mode);
}
void SetTweenCharRed(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharRed, begin, end, mode);
}
void SetTweenCharGreen(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharGreen, begin, end, mode);
}
void SetTweenCharBlue(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharBlue, begin, end, mode);
}
void SetTweenCharAlpha(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kChars, id, kTweenCharAlpha, begin, end, mode);
}
uint32_t CreateTweenCustom(float duration) {
    return CreateTweenAuto<TweenCustom>("custom tween", duration);
}
void CreateTweenCustom(uint32_t id, float duration) {
    CreateTweenWithId<TweenCustom>(id, "custom tween", duration);
}
int GetTweenCustomExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kCustom) ? 1 : 0;
}
void SetTweenCustomFloat1(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomFloat1, begin, end, mode);
}
void SetTweenCustomFloat2(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomFloat2, begin, end, mode);
}
void SetTweenCustomFloat3(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomFloat3, begin, end, mode);
}
void SetTweenCustomFloat4(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomFloat4, begin, end, mode);
}
// Integer slots also take float limits. A float holds whole numbers exactly up to 16777216, so a
// limit of 16777217 arrives as 16777216.
void SetTweenCustomInteger1(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomInteger1, begin, end, mode);
}
void SetTweenCustomInteger2(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomInteger2, begin, end, mode);
}
void SetTweenCustomInteger3(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomInteger3, begin, end, mode);
}
void SetTweenCustomInteger4(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kCustoms, id, kTweenCustomInteger4, begin, end, mode);
}

} // namespace orbix

// Text and per-character tweens: creation, slots, playing on texts and chains.
#include <orbix/Tweens.h>

#include <iterator>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/SpriteTweens.h"
#include "graphics2d/Text.h"
#include "tween/TweenCommandHelpers.h"

namespace orbix {
namespace {

// Indexed by TextTweenSlot when SetTweenSlot builds its error messages, so the order must follow
// the enum: kTweenTextLineSpacing is 5 and finds "Line Spacing".
constexpr const char* kTextProperties[] = {"X",   "Y",     "Angle", "Size", "Spacing", "Line Spacing",
                                           "Red", "Green", "Blue",  "Alpha"};
constexpr const char* kCharProperties[] = {"X", "Y", "Angle", "Red", "Green", "Blue", "Alpha"};
// These catch a slot added without a name, or the reverse, but not two names in the wrong order.
static_assert(std::size(kTextProperties) == kTweenTextSlots);
static_assert(std::size(kCharProperties) == kTweenCharSlots);
// Each set of words ties a kind to its own table. The two must not be mixed, since slot 3 is Size
// for a text tween but Red for a char tween.
constexpr TweenSlotWords kTexts{TweenKind::kText, "text tween", "a text tween", kTextProperties};
constexpr TweenSlotWords kChars{TweenKind::kChar, "char tween", "a char tween", kCharProperties};

// Null when the ID names no text; the play, query and chain commands below rely on that to detect
// a missing target.
void* TextTarget(uint32_t id) {
    return Texts().Find(id);
}

} // namespace

// The tween is built as a TweenText, so its Kind() is kText, which the setters and play commands
// check. Its slots start with mode -1, unused, until a setter fills them.
uint32_t CreateTweenText(float duration) {
    return CreateTweenAuto<TweenText>("text tween", duration);
}

void CreateTweenText(uint32_t id, float duration) {
    CreateTweenWithId<TweenText>(id, "text tween", duration);
}

// Gives 0 for a missing ID and also for an existing tween of another kind, such as a char tween.
int GetTweenTextExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kText) ? 1 : 0;
}

uint32_t CreateTweenChar(float duration) {
    return CreateTweenAuto<TweenChar>("text char tween", duration);
}

void CreateTweenChar(uint32_t id, float duration) {
    CreateTweenWithId<TweenChar>(id, "text char tween", duration);
}

int GetTweenCharExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kChar) ? 1 : 0;
}

// Replaces begin, end and mode of the slot together, so a second call for the same property
// overrides the first. A mode of -1 marks the slot unused again. The other setters work the same
// way on their own slots.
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

// Colour ends are given on the 0 to 255 scale, unlike the position and size slots; ColourValue
// turns them into 0..1.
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

// Uses the char slots and kChars, so a text tween's ID is reported as the wrong kind and left
// unchanged.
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

// The tween is checked before the text, so when both IDs are wrong only the tween is reported.
void PlayTweenText(uint32_t tween, uint32_t text, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kText, "Failed to play text tween", "a text tween");
    if (!t) return;
    void* target = TextTarget(text);
    if (!target)
        return ReportError(
            Format("Failed to play text tween %u on text %u, text ID does not exist", tween, text));
    // -1 means that no single character is addressed; the tween plays on the text as a whole.
    PlayTween(t, target, -1, delay);
}

// The same text can be the target of several char tween plays, which the character index tells
// apart.
void PlayTweenChar(uint32_t tween, uint32_t text, int charIndex, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kChar, "Failed to play char tween", "a char tween");
    if (!t) return;
    void* target = TextTarget(text);
    if (!target)
        return ReportError(
            Format("Failed to play text char tween %u on text %u, text ID does not exist", tween, text));
    PlayTween(t, target, charIndex, delay);
}

// An unknown tween ID is ignored without a report, unlike in the play command.
void PauseTweenText(uint32_t tween, uint32_t text) {
    SetTweenInstancePaused(tween, TweenPairKey(TextTarget(text)), -1, true);
}

void ResumeTweenText(uint32_t tween, uint32_t text) {
    SetTweenInstancePaused(tween, TweenPairKey(TextTarget(text)), -1, false);
}

// Removes every matching instance, whereas pausing and resuming change only the first match.
void StopTweenText(uint32_t tween, uint32_t text) {
    StopTweenInstances(tween, TweenPairKey(TextTarget(text)), -1);
}

// A negative index matches an instance on any character, so a specific one needs its real index,
// counted from 0.
void PauseTweenChar(uint32_t tween, uint32_t text, int charIndex) {
    SetTweenInstancePaused(tween, TweenPairKey(TextTarget(text)), charIndex, true);
}

void ResumeTweenChar(uint32_t tween, uint32_t text) {
    SetTweenInstancePaused(tween, TweenPairKey(TextTarget(text)), -1, false);
}

void StopTweenChar(uint32_t tween, uint32_t text, int charIndex) {
    StopTweenInstances(tween, TweenPairKey(TextTarget(text)), charIndex);
}

// Advances one matching instance by dt, and drops it from the running list if that step finishes
// it.
void UpdateTweenText(uint32_t tween, uint32_t text, float dt) {
    UpdateTweenInstance(tween, TweenPairKey(TextTarget(text)), -1, dt);
}

void UpdateTweenChar(uint32_t tween, uint32_t text, int charIndex, float dt) {
    UpdateTweenInstance(tween, TweenPairKey(TextTarget(text)), charIndex, dt);
}

// A missing text answers 0 here, because a null target further down would stand for a custom
// tween's instance.
int GetTweenTextPlaying(uint32_t tween, uint32_t text) {
    void* target = TextTarget(text);
    return target ? TweenPairPlaying(tween, target, -1) : 0;
}

int GetTweenCharPlaying(uint32_t tween, uint32_t text, int charIndex) {
    void* target = TextTarget(text);
    return target ? TweenPairPlaying(tween, target, charIndex) : 0;
}

// A missing text is passed on as null; the `true` makes AddTweenChainEntry report it by ID instead
// of adding an entry.
void AddTweenChainText(uint32_t chain, uint32_t tween, uint32_t text, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kText, "text tween", "a text tween", TextTarget(text), true,
                       text, "text", -1, delay);
}

// The index is stored with the entry, so one char tween can be added several times for different
// characters.
void AddTweenChainChar(uint32_t chain, uint32_t tween, uint32_t text, int charIndex, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kChar, "char tween", "a char tween", TextTarget(text), true,
                       text, "text", charIndex, delay);
}

} // namespace orbix

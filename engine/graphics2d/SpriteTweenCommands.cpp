// Sprite tweens: creation, slots, playing on sprites and chains.
#include <orbix/Tweens.h>

#include <iterator>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Sprite.h"
#include "graphics2d/SpriteTweens.h"
#include "tween/TweenCommandHelpers.h"

namespace orbix {
namespace {

// Indexed by SpriteTweenSlot, so the order must follow the enum: entry 2, "X by offset", belongs
// to kTweenSpriteXByOffset.
constexpr const char* kSpriteProperties[] = {"X",     "Y",   "X by offset", "Y by offset", "Angle", "SizeX",
                                             "SizeY", "Red", "Green",       "Blue",        "Alpha"};
// Catches a slot added without a name, or the reverse, but not two names in the wrong order.
static_assert(std::size(kSpriteProperties) == kTweenSpriteSlots);
constexpr TweenSlotWords kSprites{TweenKind::kSprite, "sprite tween", "a sprite tween", kSpriteProperties};

// The sprite travels through the tween code as void*, and TweenSprite::Apply casts it straight
// back to Sprite*. Null for an unknown ID is left to the callers.
void* SpriteTarget(uint32_t id) {
    return Sprites().Find(id);
}

} // namespace

// The overloads differ by argument count: a single argument is the duration, even when written as
// an integer, and the ID is returned.
uint32_t CreateTweenSprite(float duration) {
    return CreateTweenAuto<TweenSprite>("sprite tween", duration);
}

void CreateTweenSprite(uint32_t id, float duration) {
    CreateTweenWithId<TweenSprite>(id, "sprite tween", duration);
}

int GetTweenSpriteExists(uint32_t id) {
    return TweenOfKind(id, TweenKind::kSprite) ? 1 : 0;
}

// This setter and those below differ only in the slot they fill; TweenSprite::Apply later reads
// the same slot by the same enum name.
void SetTweenSpriteX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteX, begin, end, mode);
}

void SetTweenSpriteY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteY, begin, end, mode);
}

// Apply handles this slot after the plain X slot, so when both are set the by-offset position is
// applied last.
void SetTweenSpriteXByOffset(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteXByOffset, begin, end, mode);
}

void SetTweenSpriteYByOffset(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteYByOffset, begin, end, mode);
}

// Angles are given in degrees; Apply converts them to radians.
void SetTweenSpriteAngle(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteAngle, begin, end, mode);
}

void SetTweenSpriteSizeX(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteSizeX, begin, end, mode);
}

void SetTweenSpriteSizeY(uint32_t id, float begin, float end, int mode) {
    SetTweenSlot(kSprites, id, kTweenSpriteSizeY, begin, end, mode);
}

// Apply reads the four colour slots through ColourValue, where the slots above use Value.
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

// The tween is checked before the sprite, so when both are wrong the sprite's error is not
// reported.
void PlayTweenSprite(uint32_t tween, uint32_t sprite, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kSprite, "Failed to play sprite tween", "a sprite tween");
    if (!t) return;
    void* target = SpriteTarget(sprite);
    // Playback must not start with a null target, because Apply dereferences it without a check.
    if (!target)
        return ReportError(
            Format("Failed to play sprite tween %u on sprite %u, sprite ID does not exist", tween, sprite));
    // The -1 fills the character index, which TweenSprite::Apply ignores.
    PlayTween(t, target, -1, delay);
}

// The running instance is identified by tween, target and index, so the sprite pointer and the -1
// must match what PlayTweenSprite passed.
void PauseTweenSprite(uint32_t tween, uint32_t sprite) {
    SetTweenInstancePaused(tween, TweenPairKey(SpriteTarget(sprite)), -1, true);
}

void ResumeTweenSprite(uint32_t tween, uint32_t sprite) {
    SetTweenInstancePaused(tween, TweenPairKey(SpriteTarget(sprite)), -1, false);
}

void StopTweenSprite(uint32_t tween, uint32_t sprite) {
    StopTweenInstances(tween, TweenPairKey(SpriteTarget(sprite)), -1);
}

void UpdateTweenSprite(uint32_t tween, uint32_t sprite, float dt) {
    UpdateTweenInstance(tween, TweenPairKey(SpriteTarget(sprite)), -1, dt);
}

// An unknown sprite counts as not playing and is not reported here.
int GetTweenSpritePlaying(uint32_t tween, uint32_t sprite) {
    void* target = SpriteTarget(sprite);
    return target ? TweenPairPlaying(tween, target, -1) : 0;
}

// The sprite is looked up now, when the entry is added, not when the chain reaches it. Its ID goes
// along with the pointer, and there is no null check here as there is in PlayTweenSprite.
void AddTweenChainSprite(uint32_t chain, uint32_t tween, uint32_t sprite, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kSprite, "sprite tween", "a sprite tween",
                       SpriteTarget(sprite), true, sprite, "sprite", -1, delay);
}

} // namespace orbix

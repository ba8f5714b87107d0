/*
 * Carries out the tween commands: changing and playing tweens, controlling their running
 * instances, and building and driving chains. Commands take IDs, which the registries turn into
 * pointers. Playing checks the tween's kind and its target, then starts an instance; later
 * commands find that instance again by tween, target and character index. The instance list is
 * shared by all kinds, with a null target standing for custom tweens, so sprite and text lookups
 * that fail must not pass null on as a key. Chains hold the same tween and target pointers, so
 * deleting a tween or changing its duration has to reach them too.
 */
#include <orbix/Tweens.h>

#include <cmath>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/TweenCommandHelpers.h"
#include "graphics2d/cSprite.h"
#include "graphics2d/cText.h"

namespace orbix {

// The silent lookup for queries: a missing ID and a wrong kind both give null. PlayableTween is
// the counterpart that reports the reason.
Tween* TweenOfKind(uint32_t id, TweenKind kind) {
    Tween* t = Tweens().Find(id);
    return t && t->Kind() == kind ? t : nullptr;
}

// `slot` must be a valid index for the kind in `words`, since the name is read before any check.
// The kind test has to come before the write because slot counts differ: sprite slot 7 is Red, but
// a char tween has only slots 0 to 6 and Slot(7) would return null.
void SetTweenSlot(const TweenSlotWords& words, uint32_t id, int slot, float begin, float end, int mode) {
    const char* property = words.properties[slot];
    Tween* t = Tweens().Find(id);
    if (!t)
        return ReportError(
            Format("Failed to set %s %s for ID %u, ID does not exist", words.word, property, id));
    if (t->Kind() != words.kind)
        return ReportError(
            Format("Failed to set %s %s for ID %u, tween ID is not %s", words.word, property, id, words.isA));
    *t->Slot(slot) = TweenSlot{begin, end, mode};
}

namespace {

// The first (most recent) instance of a tween on a target; any character when index < 0.
TweenInstance* FindInstance(Tween* tween, const void* target, int charIndex) {
    // An index of -1 finds an instance on character 3, while an index of 2 does not. The result
    // points into the list, so it is usable only until that instance is removed.
    for (TweenInstance& in : TweenInstances())
        if (in.tween == tween && in.target == target && (charIndex < 0 || in.charIndex == charIndex))
            return &in;
    return nullptr;
}

void* SpriteTarget(uint32_t id) {
    return Sprites().Find(id);
}
void* TextTarget(uint32_t id) {
    return Texts().Find(id);
}

// The key of a pause, stop or update on a sprite or text. Custom tweens' instances are keyed by a
// null target, so an unknown ID gets a key that no instance has rather than null.
const void* PairKey(void* target) {
    // Only the address matters. A static object keeps the same one for the whole run, and no live
    // sprite or text can share it.
    static const char kNoTarget = 0;
    return target ? target : &kNoTarget;
}

float CustomValue(uint32_t id, int slot) {
    // The cast depends on the kind check in TweenOfKind, as TweenCustom is the class that returns
    // kCustom. Null stays null and reads as 0.
    auto* t = static_cast<TweenCustom*>(TweenOfKind(id, TweenKind::kCustom));
    return t ? t->Current(slot) : 0.0f;
}

// The format must hold one %u for the ID, which the registry's Get uses when it reports a missing
// chain.
TweenChain* Chain(uint32_t id, const char* format) {
    return TweenChains().Get(id, format);
}

} // namespace

// The tween for a play or chain command, reporting a missing ID or a kind mismatch.
Tween* PlayableTween(uint32_t id, TweenKind kind, const char* prefix, const char* isA) {
    Tween* t = Tweens().Find(id);
    if (!t)
        ReportError(Format("%s %u, tween ID does not exist", prefix, id));
    else if (t->Kind() != kind)
        ReportError(Format("%s %u, tween ID is not %s", prefix, id, isA));
    // Callers need only test for null, as the reason has already been reported by then.
    return t && t->Kind() == kind ? t : nullptr;
}

// Touches one instance at most. With a negative index and a tween running on several characters,
// the first match in the list is the one that changes.
void SetTweenInstancePaused(uint32_t tweenId, const void* target, int charIndex, bool paused) {
    Tween* t = Tweens().Find(tweenId);
    if (!t) return;
    if (TweenInstance* in = FindInstance(t, target, charIndex)) in->paused = paused;
}

// Works on all matches, so a negative index stops the tween on every character of the target at
// once. The tween itself stays registered and can be played again.
void StopTweenInstances(uint32_t tweenId, const void* target, int charIndex) {
    Tween* t = Tweens().Find(tweenId);
    if (!t) return;
    TweenInstances().remove_if([&](const TweenInstance& in) {
        return in.tween == t && in.target == target && (charIndex < 0 || in.charIndex == charIndex);
    });
}

void UpdateTweenInstance(uint32_t tweenId, const void* target, int charIndex, float dt) {
    Tween* t = Tweens().Find(tweenId);
    if (!t) return;
    auto& list = TweenInstances();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->tween == t && it->target == target && (charIndex < 0 || it->charIndex == charIndex)) {
            // AdvanceTween returns true once the instance is done. Erasing invalidates `it`, so
            // the function must return here and not go on to the loop's ++it.
            if (AdvanceTween(*it, dt)) list.erase(it);
            return;
        }
}

// Counts a tween as playing either through its own instance or as the current entry of a chain.
// The instance list is asked first, so chains are visited only when it has no match.
int TweenPairPlaying(uint32_t tweenId, const void* target, int charIndex) {
    Tween* t = Tweens().Find(tweenId);
    if (!t) return 0;
    if (FindInstance(t, target, charIndex)) return 1;
    int current = 0;
    // The OR keeps a hit from an earlier chain when later chains answer 0.
    TweenChains().ForEach([&](TweenChain& c) { current |= c.IsCurrent(t, target, charIndex); });
    return current;
}

// Checks the chain, then the tween, its kind and last its target; the first failure is reported
// and leaves the chain unchanged. `needsTarget` is false for custom tweens, whose null target is
// valid. The words and `targetId` serve only the messages.
void AddTweenChainEntry(uint32_t chainId, uint32_t tweenId, TweenKind kind, const char* word, const char* isA,
                        void* target, bool needsTarget, uint32_t targetId, const char* targetWord,
                        int charIndex, float delay) {
    TweenChain* chain = TweenChains().Find(chainId);
    if (!chain)
        return ReportError(
            Format("Failed to add %s %u to chain %u, chain ID does not exist", word, tweenId, chainId));
    Tween* t = Tweens().Find(tweenId);
    if (!t)
        return ReportError(Format("Failed to add %s %u to chain, tween ID does not exist", word, tweenId));
    if (t->Kind() != kind)
        return ReportError(Format("Failed to add %s %u to chain, tween ID is not %s", word, tweenId, isA));
    if (needsTarget && !target)
        return ReportError(Format("Failed to add %s %u to chain with %s %u, %s ID does not exist", word,
                                  tweenId, targetWord, targetId, targetWord));
    // The entry holds plain pointers to the tween and target and does not own them.
    chain->Add({t, target, charIndex, delay});
}

int GetTweenExists(uint32_t id) {
    return Tweens().Exists(id) ? 1 : 0;
}

// ForgetTween takes the pointer, so it has to run before the registry deletes the tween; running
// instances refer to it by that same pointer. An unknown ID does nothing.
void DeleteTween(uint32_t id) {
    Tween* t = Tweens().Find(id);
    if (!t) return;
    ForgetTween(t);
    Tweens().Delete(id);
}

// Zero and negative values become 0.00001, so a tween set to -2 finishes almost at once. Unlike
// DeleteTween, an unknown ID is reported.
void SetTweenDuration(uint32_t id, float seconds) {
    Tween* t = Tweens().Get(id, "Failed to change tween duration, tween %u does not exist");
    if (!t) return;
    // A running instance divides by the duration, so it must stay positive.
    t->duration = seconds > 0 ? seconds : 0.00001f;
    // Chain timing depends on the durations of its tweens. Nothing here tells which chains use
    // this one, so all of them are recomputed, and only after the new value is stored.
    TweenChains().ForEach([](TweenChain& c) { c.Recompute(); });
}

// Both the tween and the sprite must exist at the time of the call; the delay does not postpone
// these checks.
void PlayTweenSprite(uint32_t tween, uint32_t sprite, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kSprite, "Failed to play sprite tween", "a sprite tween");
    if (!t) return;
    void* target = SpriteTarget(sprite);
    if (!target)
        return ReportError(
            Format("Failed to play sprite tween %u on sprite %u, sprite ID does not exist", tween, sprite));
    PlayTween(t, target, -1, delay);
}

void PlayTweenText(uint32_t tween, uint32_t text, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kText, "Failed to play text tween", "a text tween");
    if (!t) return;
    void* target = TextTarget(text);
    if (!target)
        return ReportError(
            Format("Failed to play text tween %u on text %u, text ID does not exist", tween, text));
    PlayTween(t, target, -1, delay);
}

// Looks up the whole text as target and leaves the character to the index, which together identify
// the instance for later pause, stop and update calls.
void PlayTweenChar(uint32_t tween, uint32_t text, int charIndex, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kChar, "Failed to play char tween", "a char tween");
    if (!t) return;
    void* target = TextTarget(text);
    if (!target)
        return ReportError(
            Format("Failed to play text char tween %u on text %u, text ID does not exist", tween, text));
    PlayTween(t, target, charIndex, delay);
}

// Null is the real target here, not a failed lookup, and the matching pause, stop and update
// commands pass null as well.
void PlayTweenCustom(uint32_t tween, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kCustom, "Failed to play custom tween", "a custom tween");
    if (t) PlayTween(t, nullptr, -1, delay);
}

// For an unknown sprite the lookup gives null, PairKey swaps it for its placeholder address, no
// instance matches and nothing is paused.
void PauseTweenSprite(uint32_t tween, uint32_t sprite) {
    SetTweenInstancePaused(tween, PairKey(SpriteTarget(sprite)), -1, true);
}
void ResumeTweenSprite(uint32_t tween, uint32_t sprite) {
    SetTweenInstancePaused(tween, PairKey(SpriteTarget(sprite)), -1, false);
}
void StopTweenSprite(uint32_t tween, uint32_t sprite) {
    StopTweenInstances(tween, PairKey(SpriteTarget(sprite)), -1);
}
void PauseTweenText(uint32_t tween, uint32_t text) {
    SetTweenInstancePaused(tween, PairKey(TextTarget(text)), -1, true);
}
void ResumeTweenText(uint32_t tween, uint32_t text) {
    SetTweenInstancePaused(tween, PairKey(TextTarget(text)), -1, false);
}
void StopTweenText(uint32_t tween, uint32_t text) {
    StopTweenInstances(tween, PairKey(TextTarget(text)), -1);
}
// Unlike the text version this passes the index on, so a tween on character 2 can be paused while
// the same tween on character 5 keeps running.
void PauseTweenChar(uint32_t tween, uint32_t text, int charIndex) {
    SetTweenInstancePaused(tween, PairKey(TextTarget(text)), charIndex, true);
}
void ResumeTweenChar(uint32_t tween, uint32_t text) {
    SetTweenInstancePaused(tween, PairKey(TextTarget(text)), -1, false);
}
void StopTweenChar(uint32_t tween, uint32_t text, int charIndex) {
    StopTweenInstances(tween, PairKey(TextTarget(text)), charIndex);
}
// Passes null directly, without PairKey, because that is the key custom instances are stored
// under.
void PauseTweenCustom(uint32_t tween) {
    SetTweenInstancePaused(tween, nullptr, -1, true);
}
void ResumeTweenCustom(uint32_t tween) {
    SetTweenInstancePaused(tween, nullptr, -1, false);
}
void StopTweenCustom(uint32_t tween) {
    StopTweenInstances(tween, nullptr, -1);
}
// Moves the instance by `dt` seconds straight away, for callers that step a tween by hand.
void UpdateTweenSprite(uint32_t tween, uint32_t sprite, float dt) {
    UpdateTweenInstance(tween, PairKey(SpriteTarget(sprite)), -1, dt);
}
void UpdateTweenText(uint32_t tween, uint32_t text, float dt) {
    UpdateTweenInstance(tween, PairKey(TextTarget(text)), -1, dt);
}
void UpdateTweenChar(uint32_t tween, uint32_t text, int charIndex, float dt) {
    UpdateTweenInstance(tween, PairKey(TextTarget(text)), charIndex, dt);
}
void UpdateTweenCustom(uint32_t tween, float dt) {
    UpdateTweenInstance(tween, nullptr, -1, dt);
}
// Null must be caught here: with a custom tween's ID and a missing sprite, TweenPairPlaying would
// otherwise match the custom instance and answer 1.
int GetTweenSpritePlaying(uint32_t tween, uint32_t sprite) {
    void* target = SpriteTarget(sprite);
    return target ? TweenPairPlaying(tween, target, -1) : 0;
}
int GetTweenTextPlaying(uint32_t tween, uint32_t text) {
    void* target = TextTarget(text);
    return target ? TweenPairPlaying(tween, target, -1) : 0;
}
int GetTweenCharPlaying(uint32_t tween, uint32_t text, int charIndex) {
    void* target = TextTarget(text);
    return target ? TweenPairPlaying(tween, target, charIndex) : 0;
}
// No null check as in the sprite and text versions, since null is the proper key.
int GetTweenCustomPlaying(uint32_t tween) {
    return TweenPairPlaying(tween, nullptr, -1);
}

// Reads the value the tween last stored for this slot, which is 0 before any is stored. It also
// gives 0 for an unknown ID, so 0 alone does not show that the tween exists.
float GetTweenCustomFloat1(uint32_t id) {
    return CustomValue(id, kTweenCustomFloat1);
}
float GetTweenCustomFloat2(uint32_t id) {
    return CustomValue(id, kTweenCustomFloat2);
}
float GetTweenCustomFloat3(uint32_t id) {
    return CustomValue(id, kTweenCustomFloat3);
}
float GetTweenCustomFloat4(uint32_t id) {
    return CustomValue(id, kTweenCustomFloat4);
}
// Integer slots are kept as floats, and the cast drops the fraction toward zero: 2.75 gives 2 and
// -2.75 gives -2.
int GetTweenCustomInteger1(uint32_t id) {
    return static_cast<int>(CustomValue(id, kTweenCustomInteger1));
}
int GetTweenCustomInteger2(uint32_t id) {
    return static_cast<int>(CustomValue(id, kTweenCustomInteger2));
}
int GetTweenCustomInteger3(uint32_t id) {
    return static_cast<int>(CustomValue(id, kTweenCustomInteger3));
}
int GetTweenCustomInteger4(uint32_t id) {
    return static_cast<int>(CustomValue(id, kTweenCustomInteger4));
}

// The registry picks the ID and passes it to the factory, which stores it in the chain so that the
// object knows its own ID.
uint32_t CreateTweenChain() {
    return TweenChains().CreateAuto(
        [](uint32_t id) {
            auto chain = std::make_unique<TweenChain>();
            chain->id = id;
            return chain;
        },
        "Failed to create tween chain - No free IDs found");
}

// The caller picks the ID; the two messages cover an ID of 0 and one already taken.
void CreateTweenChain(uint32_t id) {
    TweenChains().CreateWithId(
        id,
        [](uint32_t i) {
            auto chain = std::make_unique<TweenChain>();
            chain->id = i;
            return chain;
        },
        "Failed to create tween chain %u, ID must be greater than 0",
        "Failed to create tween chain %u - ID already exists");
}

int GetTweenChainExists(uint32_t id) {
    return TweenChains().Exists(id) ? 1 : 0;
}
void DeleteTweenChain(uint32_t id) {
    TweenChains().Delete(id);
}
// Empties the chain but keeps it registered, so its ID stays valid for new entries.
void ClearTweenChain(uint32_t id) {
    if (TweenChain* c = TweenChains().Find(id)) c->Clear();
}

// The -1 says that no character is meant, as in PlayTweenSprite, so that a later playing query for
// the pair uses the same values.
void AddTweenChainSprite(uint32_t chain, uint32_t tween, uint32_t sprite, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kSprite, "sprite tween", "a sprite tween",
                       SpriteTarget(sprite), true, sprite, "sprite", -1, delay);
}
void AddTweenChainText(uint32_t chain, uint32_t tween, uint32_t text, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kText, "text tween", "a text tween", TextTarget(text), true,
                       text, "text", -1, delay);
}
void AddTweenChainChar(uint32_t chain, uint32_t tween, uint32_t text, int charIndex, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kChar, "char tween", "a char tween", TextTarget(text), true,
                       text, "text", charIndex, delay);
}
// With `needsTarget` false the null target is accepted, and the 0 and the empty word after it are
// never put into a message.
void AddTweenChainCustom(uint32_t chain, uint32_t tween, float delay) {
    AddTweenChainEntry(chain, tween, TweenKind::kCustom, "custom tween", "a custom tween", nullptr, false, 0,
                       "", -1, delay);
}

// Playing an unknown chain is reported, while clearing, pausing, stopping, setting the time and
// updating silently ignore one.
void PlayTweenChain(uint32_t id) {
    if (TweenChain* c = Chain(id, "Failed to play tween chain %u, chain ID does not exist")) c->Play();
}
void PauseTweenChain(uint32_t id) {
    if (TweenChain* c = TweenChains().Find(id)) c->Pause();
}
void StopTweenChain(uint32_t id) {
    if (TweenChain* c = TweenChains().Find(id)) c->Stop();
}
void SetTweenChainTime(uint32_t id, float t) {
    if (TweenChain* c = TweenChains().Find(id)) c->SetTime(t);
}
void UpdateTweenChain(uint32_t id, float dt) {
    if (TweenChain* c = TweenChains().Find(id)) c->Update(dt);
}
// An unknown chain gives 0, so use GetTweenChainExists to tell it from a chain whose total is 0.
float GetTweenChainEndTime(uint32_t id) {
    TweenChain* c = TweenChains().Find(id);
    return c ? c->Total() : 0.0f;
}

} // namespace orbix

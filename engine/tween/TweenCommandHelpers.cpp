/*
 * Turns tween IDs into tweens, checks their kind, and applies pause, stop, update and playing
 * queries to the instances that match a tween, target and character. Setters, play and chain
 * commands report a bad ID, while the instance commands return quietly. Matching compares target
 * addresses only, so callers must pass the same pointer the instance was played with.
 */
#include "tween/TweenCommandHelpers.h"

namespace orbix {
namespace {

// The first (most recent) instance of a tween on a target; any character when index < 0.
TweenInstance* FindInstance(Tween* tween, const void* target, int charIndex) {
    // New instances go to the front of the list, so the first match is the latest play.
    for (TweenInstance& in : TweenInstances())
        if (in.tween == tween && in.target == target && (charIndex < 0 || in.charIndex == charIndex))
            return &in;
    return nullptr;
}

} // namespace

Tween* TweenOfKind(uint32_t id, TweenKind kind) {
    Tween* t = Tweens().Find(id);
    return t && t->Kind() == kind ? t : nullptr;
}

void SetTweenSlot(const TweenSlotWords& words, uint32_t id, int slot, float begin, float end, int mode) {
    const char* property = words.properties[slot];
    Tween* t = Tweens().Find(id);
    if (!t)
        return ReportError(
            Format("Failed to set %s %s for ID %u, ID does not exist", words.word, property, id));
    // The kind is checked before the slot is touched, since the slot index is only meaningful for
    // the kind that the words describe.
    if (t->Kind() != words.kind)
        return ReportError(
            Format("Failed to set %s %s for ID %u, tween ID is not %s", words.word, property, id, words.isA));
    *t->Slot(slot) = TweenSlot{begin, end, mode};
}

// The tween for a play or chain command, reporting a missing ID or a kind mismatch.
Tween* PlayableTween(uint32_t id, TweenKind kind, const char* prefix, const char* isA) {
    Tween* t = Tweens().Find(id);
    if (!t)
        ReportError(Format("%s %u, tween ID does not exist", prefix, id));
    else if (t->Kind() != kind)
        ReportError(Format("%s %u, tween ID is not %s", prefix, id, isA));
    return t && t->Kind() == kind ? t : nullptr;
}

const void* TweenPairKey(void* target) {
    // The address of a static is unique and non-null for the whole run, so it equals no real
    // target. It serves only for comparison and must not be passed on as a target to apply to.
    static const char kNoTarget = 0;
    return target ? target : &kNoTarget;
}

void SetTweenInstancePaused(uint32_t tweenId, const void* target, int charIndex, bool paused) {
    Tween* t = Tweens().Find(tweenId);
    if (!t) return;
    // Only the newest match changes; older instances of the same pair keep their state, unlike a
    // stop, which removes every match.
    if (TweenInstance* in = FindInstance(t, target, charIndex)) in->paused = paused;
}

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
            // Erasing invalidates the iterator, so the loop must not step on after this; the
            // return below also limits the update to the newest match. A paused instance stays
            // paused, because AdvanceTween ignores the time step for it.
            if (AdvanceTween(*it, dt)) list.erase(it);
            return;
        }
}

int TweenPairPlaying(uint32_t tweenId, const void* target, int charIndex) {
    Tween* t = Tweens().Find(tweenId);
    if (!t) return 0;
    if (FindInstance(t, target, charIndex)) return 1;
    int current = 0;
    // A pair may be playing through a chain without having an instance of its own. Paused
    // instances and the current entry of a paused chain count as playing too.
    TweenChains().ForEach([&](TweenChain& c) { current |= c.IsCurrent(t, target, charIndex); });
    return current;
}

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
    // A null target is accepted when needsTarget is false, as for tweens that have no target.
    if (needsTarget && !target)
        return ReportError(Format("Failed to add %s %u to chain with %s %u, %s ID does not exist", word,
                                  tweenId, targetWord, targetId, targetWord));
    // The start time is left at its default here, because Add sets it from the chain's total.
    chain->Add({t, target, charIndex, delay});
}

} // namespace orbix

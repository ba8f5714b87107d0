#pragma once
// What every tween command shares: creation with the kind's messages, the kind-checked
// look-up and slot storage.
#include <memory>
#include <string>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "tween/TweenRunner.h"

namespace orbix {

Tween* TweenOfKind(uint32_t id, TweenKind kind);

template <class T> uint32_t CreateTweenAuto(const char* word, float duration) {
    uint32_t made = Tweens().CreateAuto(
        [&](uint32_t id) -> std::unique_ptr<Tween> {
            if (duration <= 0) {
                ReportError(Format("Failed to create %s %u, duration must be greater than 0", word, id));
                return nullptr;
            }
            auto tween = std::make_unique<T>(duration);
            tween->id = id;
            return tween;
        },
        Format("Failed to create %s - No free IDs found", word));
    return made;
}

template <class T> void CreateTweenWithId(uint32_t id, const char* word, float duration) {
    if (id == 0) return ReportError(Format("Failed to create %s %u, ID must be greater than 0", word, id));
    if (Tweens().Exists(id))
        return ReportError(Format("Failed to create %s %u - ID already exists", word, id));
    if (duration <= 0)
        return ReportError(Format("Failed to create %s %u, duration must be greater than 0", word, id));
    auto tween = std::make_unique<T>(duration);
    tween->id = id;
    Tweens().Insert(id, std::move(tween));
}

// The tween for a play or chain command ("<prefix> <id>, tween ID ..." when missing or of another kind).
Tween* PlayableTween(uint32_t id, TweenKind kind, const char* prefix, const char* isA);

// The key of a pause, stop or update on a sprite, text or 3D target. Custom tweens' instances are
// keyed by a null target, so an unknown target gets a key that no instance has rather than null.
const void* TweenPairKey(void* target);

// Pause, resume, stop, update and playing query for a (tween, target, character) pair; a
// character index below 0 matches any character. Pairs without an instance do nothing.
void SetTweenInstancePaused(uint32_t tweenId, const void* target, int charIndex, bool paused);
void StopTweenInstances(uint32_t tweenId, const void* target, int charIndex);
void UpdateTweenInstance(uint32_t tweenId, const void* target, int charIndex, float dt);
int TweenPairPlaying(uint32_t tweenId, const void* target, int charIndex);

// Appends to a chain after checking the chain, the tween and its kind, and (when
// `needsTarget`) that `target`, looked up from `targetId`, exists.
void AddTweenChainEntry(uint32_t chainId, uint32_t tweenId, TweenKind kind, const char* word, const char* isA,
                        void* target, bool needsTarget, uint32_t targetId, const char* targetWord,
                        int charIndex, float delay);

// How the setters of one tween kind word their messages: "Failed to set <word> <property> for
// ID <id>, ..." and "tween ID is not <isA>", with the property named by the slot's entry.
struct TweenSlotWords {
    TweenKind kind;
    const char* word;
    const char* isA;
    const char* const* properties; // one per slot, by slot index
};

// Stores begin, end and mode in the slot of the tween `id`, after checking it exists and is of the kind.
void SetTweenSlot(const TweenSlotWords& words, uint32_t id, int slot, float begin, float end, int mode);

} // namespace orbix

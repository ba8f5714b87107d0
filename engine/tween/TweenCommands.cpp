// The commands every tween kind shares: existence, deletion and duration, and tween chains.
#include <orbix/Tweens.h>

#include "tween/TweenCommandHelpers.h"

namespace orbix {
namespace {

TweenChain* Chain(uint32_t id, const char* format) {
    return TweenChains().Get(id, format);
}

} // namespace

int GetTweenExists(uint32_t id) {
    return Tweens().Exists(id) ? 1 : 0;
}

void DeleteTween(uint32_t id) {
    Tween* t = Tweens().Find(id);
    if (!t) return;
    // Instances and chain entries hold plain pointers to the tween, so they must be removed before
    // the registry destroys it.
    ForgetTween(t);
    Tweens().Delete(id);
}

void SetTweenDuration(uint32_t id, float seconds) {
    Tween* t = Tweens().Get(id, "Failed to change tween duration, tween %u does not exist");
    if (!t) return;
    // A running instance divides by the duration, so it must stay positive.
    t->duration = seconds > 0 ? seconds : 0.00001f;
    // Chains store start times worked out from the durations, so a change moves all later entries.
    // With two different tweens of 1 s and no delays, the second starts at 1; making the first
    // last 3 s moves that start to 3 and the total to 4. Instances need no such step, as they read
    // the duration on each advance.
    TweenChains().ForEach([](TweenChain& c) { c.Recompute(); });
}

uint32_t CreateTweenChain() {
    return TweenChains().CreateAuto(
        [](uint32_t id) {
            auto chain = std::make_unique<TweenChain>();
            chain->id = id;
            return chain;
        },
        "Failed to create tween chain - No free IDs found");
}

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
    // Entries only point at their tweens, so the tweens survive the chain. A chain applies its
    // entries directly and makes no instances, so there are none to remove.
    TweenChains().Delete(id);
}

void ClearTweenChain(uint32_t id) {
    if (TweenChain* c = TweenChains().Find(id)) c->Clear();
}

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

float GetTweenChainEndTime(uint32_t id) {
    TweenChain* c = TweenChains().Find(id);
    // The sum of every entry's delay and duration, not the time left; an unknown or empty chain
    // gives 0.
    return c ? c->Total() : 0.0f;
}

} // namespace orbix

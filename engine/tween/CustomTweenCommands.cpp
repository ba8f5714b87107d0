// Custom tweens: values a program reads back, with no target.
#include <orbix/Tweens.h>

#include <iterator>

#include "tween/CustomTween.h"
#include "tween/TweenCommandHelpers.h"

namespace orbix {
namespace {

// Stands in the order of CustomTweenSlot, so that a slot's number is also the index of its name:
// entry 4, "integer1", belongs to kTweenCustomInteger1.
constexpr const char* kCustomProperties[] = {"float1",   "float2",   "float3",   "float4",
                                             "integer1", "integer2", "integer3", "integer4"};
// Stops the build when a slot is added without a name; it compares the counts only, not the order.
static_assert(std::size(kCustomProperties) == kTweenCustomSlots);
constexpr TweenSlotWords kCustoms{TweenKind::kCustom, "custom tween", "a custom tween", kCustomProperties};

float CustomValue(uint32_t id, int slot) {
    // The cast holds because the tween is asked for as kCustom, the kind that TweenCustom reports.
    auto* t = static_cast<TweenCustom*>(TweenOfKind(id, TweenKind::kCustom));
    // Gives 0 when there is no such custom tween, and also before the first Apply, as the stored
    // values start at zero.
    return t ? t->Current(slot) : 0.0f;
}

} // namespace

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

void SetTweenCustomInteger1(uint32_t id, float begin, float end, int mode) {
    // Begin and end stay floats for integer slots too; Apply rounds the blended value. From 0 to
    // 3, a curve value of 0.5 gives 1.5, which is stored as 2.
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

void PlayTweenCustom(uint32_t tween, float delay) {
    Tween* t = PlayableTween(tween, TweenKind::kCustom, "Failed to play custom tween", "a custom tween");
    // A null target and character index -1 identify the instance of a custom tween. Pause, resume,
    // stop, update and the playing test pass the same pair, so they must change together.
    if (t) PlayTween(t, nullptr, -1, delay);
}

void PauseTweenCustom(uint32_t tween) {
    SetTweenInstancePaused(tween, nullptr, -1, true);
}

void ResumeTweenCustom(uint32_t tween) {
    SetTweenInstancePaused(tween, nullptr, -1, false);
}

void StopTweenCustom(uint32_t tween) {
    StopTweenInstances(tween, nullptr, -1);
}

void UpdateTweenCustom(uint32_t tween, float dt) {
    UpdateTweenInstance(tween, nullptr, -1, dt);
}

int GetTweenCustomPlaying(uint32_t tween) {
    return TweenPairPlaying(tween, nullptr, -1);
}

float GetTweenCustomFloat1(uint32_t id) {
    // Reads what Apply stored last in the tween itself, so the value belongs to the tween and not
    // to one run of it.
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

int GetTweenCustomInteger1(uint32_t id) {
    // Apply has already rounded the value, so the cast drops no fraction: -1.5 was stored as -2
    // and comes back as -2.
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

void AddTweenChainCustom(uint32_t chain, uint32_t tween, float delay) {
    // The null, false, 0 and empty word fill the places where the 3D tweens pass their target,
    // true, the target's ID and its word.
    AddTweenChainEntry(chain, tween, TweenKind::kCustom, "custom tween", "a custom tween", nullptr, false, 0,
                       "", -1, delay);
}

} // namespace orbix

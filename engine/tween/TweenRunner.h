#pragma once
// Running tween instances and tween chains. Nothing moves unless UpdateAllTweens is called.
#include <cstdint>
#include <list>
#include <vector>

#include "core/Registry.h"
#include "tween/Tween.h"

namespace orbix {

struct TweenInstance {
    Tween* tween;
    void* target;
    int charIndex;
    float elapsed = 0;
    float delay = 0;
    bool paused = false;
};

struct TweenChainEntry {
    Tween* tween;
    void* target;
    int charIndex;
    float delay;
    float start = 0;
    bool targetGone = false; // its sprite or text was deleted: the entry keeps its time, applies nothing
};

class TweenChain {
  public:
    void Add(const TweenChainEntry& entry);
    void Clear();
    void Recompute(); // start times and total after a duration change or removal
    void RemoveTween(const Tween* tween);
    void ForgetTarget(const void* target);
    void Play();
    void Pause();
    void Stop();
    void SetTime(float t);
    void Update(float dt);
    bool IsCurrent(const Tween* tween, const void* target, int charIndex) const;
    float Total() const { return total_; }
    float Time() const { return time_; }
    bool Playing() const { return playing_; }

    uint32_t id = 0;

  private:
    static void ApplyAt(TweenChainEntry& e, float local);

    std::vector<TweenChainEntry> entries_;
    int current_ = -1;
    float time_ = 0, total_ = 0;
    bool playing_ = false, paused_ = false;
};

Registry<Tween>& Tweens();
Registry<TweenChain>& TweenChains();

// Instances, newest first.
std::list<TweenInstance>& TweenInstances();
void PlayTween(Tween* tween, void* target, int charIndex, float delay);
// Advances one instance; true when it has finished.
bool AdvanceTween(TweenInstance& instance, float dt);
void UpdateAllTweens(float dt);
// Removes every running instance whose target is being destroyed.
void StopTweensForTarget(const void* target);
// For a target whose memory is about to be freed (a sprite or a text): its instances go and
// its chain entries stay in place but apply nothing, so the chain keeps its timing.
void ForgetTweenTarget(const void* target);
// Removes a tween's instances and chain entries (before it is destroyed).
void ForgetTween(const Tween* tween);
// Every instance, chain and tween, for an engine reset.
void DeleteAllTweens();

} // namespace orbix

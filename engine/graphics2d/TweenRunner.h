#pragma once
// Running tween instances and tween chains. Nothing moves unless UpdateAllTweens is called.
#include <cstdint>
#include <list>
#include <vector>

#include "core/Registry.h"
#include "graphics2d/Tween.h"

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
};

class TweenChain {
  public:
    void Add(const TweenChainEntry& entry);
    void Clear();
    void Recompute(); // start times and total after a duration change or removal
    void RemoveTween(const Tween* tween);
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
// Removes a tween's instances and chain entries (before it is destroyed).
void ForgetTween(const Tween* tween);

} // namespace orbix

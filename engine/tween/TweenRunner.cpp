/*
 * Advances two separate sets of work: single instances in a list, and chains that walk their
 * entries on a clock of their own. UpdateAllTweens moves the instances first and then the chains,
 * and both end in Tween::Apply with a time between 0 and the tween's duration. Both hold plain
 * pointers to tweens and targets, so these have to be forgotten here before their memory goes.
 */
#include "tween/TweenRunner.h"

#include <algorithm>

namespace orbix {

Registry<Tween>& Tweens() {
    static Registry<Tween> tweens(256);
    return tweens;
}

Registry<TweenChain>& TweenChains() {
    static Registry<TweenChain> chains(64);
    return chains;
}

std::list<TweenInstance>& TweenInstances() {
    static std::list<TweenInstance> instances;
    return instances;
}

void PlayTween(Tween* tween, void* target, int charIndex, float delay) {
    TweenInstances().push_front(TweenInstance{tween, target, charIndex, 0, delay, false});
}

bool AdvanceTween(TweenInstance& in, float dt) {
    if (in.paused) return false;
    float step = dt;
    if (in.delay > 0) {
        in.delay -= dt;
        if (in.delay > 0) return false;
        // Time left over from the delay goes into the tween, so a long frame loses nothing: a
        // delay of 0.3 with dt 0.5 leaves -0.2, and the tween advances by 0.2.
        step = -in.delay;
        in.delay = 0;
    }
    // The clamp makes the last Apply land exactly on the end, and stops a negative dt at the
    // beginning.
    in.elapsed = std::clamp(in.elapsed + step, 0.0f, in.tween->duration);
    in.tween->Apply(in.elapsed, in.target, in.charIndex);
    return in.elapsed >= in.tween->duration;
}

void UpdateAllTweens(float dt) {
    auto& list = TweenInstances();
    for (auto it = list.begin(); it != list.end();) {
        if (AdvanceTween(*it, dt))
            it = list.erase(it);
        else
            ++it;
    }
    TweenChains().ForEach([&](TweenChain& chain) { chain.Update(dt); });
}

void StopTweensForTarget(const void* target) {
    TweenInstances().remove_if([&](const TweenInstance& in) { return in.target == target; });
}

void ForgetTweenTarget(const void* target) {
    StopTweensForTarget(target);
    TweenChains().ForEach([&](TweenChain& chain) { chain.ForgetTarget(target); });
}

void ForgetTween(const Tween* tween) {
    TweenInstances().remove_if([&](const TweenInstance& in) { return in.tween == tween; });
    TweenChains().ForEach([&](TweenChain& chain) { chain.RemoveTween(tween); });
}

void DeleteAllTweens() {
    TweenInstances().clear();
    // Chains and instances point at tweens, so the tweens go last.
    TweenChains().DeleteAll();
    Tweens().DeleteAll();
}

void TweenChain::Add(const TweenChainEntry& entry) {
    entries_.push_back(entry);
    // The start is where the entry's delay begins, not its motion. Entries with delay 1, duration
    // 2 and then delay 0.5, duration 1 start at 0 and 3, for a total of 4.5.
    entries_.back().start = total_;
    total_ += entry.delay + entry.tween->duration;
}

void TweenChain::Clear() {
    entries_.clear();
    total_ = 0;
    current_ = -1;
}

void TweenChain::Recompute() {
    total_ = 0;
    for (TweenChainEntry& e : entries_) {
        e.start = total_;
        total_ += e.delay + e.tween->duration;
    }
}

void TweenChain::RemoveTween(const Tween* tween) {
    // Without a current entry, the next Update that runs finds its place again from the chain
    // time.
    if (current_ >= 0 && entries_[current_].tween == tween) current_ = -1;
    // Entries before the current one shift its index down.
    int removedBefore = 0;
    // This count needs the entries as they were, so it precedes the erase. With entry 3 current
    // and entries 0 and 2 removed, the index becomes 1.
    for (int i = 0; i < current_; ++i)
        removedBefore += entries_[i].tween == tween;
    if (current_ >= 0) current_ -= removedBefore;
    std::erase_if(entries_, [&](const TweenChainEntry& e) { return e.tween == tween; });
    Recompute();
}

void TweenChain::ForgetTarget(const void* target) {
    for (TweenChainEntry& e : entries_)
        if (e.target == target) e.targetGone = true;
}

void TweenChain::Play() {
    // Playing a paused chain resumes it where it was, and playing a running one does not restart
    // it.
    if (!playing_) {
        time_ = 0;
        playing_ = true;
    }
    paused_ = false;
}

void TweenChain::Pause() {
    if (playing_) paused_ = true;
}

void TweenChain::Stop() {
    playing_ = paused_ = false;
    current_ = -1;
    time_ = 0;
}

void TweenChain::SetTime(float t) {
    time_ = std::clamp(t, 0.0f, total_);
    // A zero step shows the new position without counting as movement, so reaching either end this
    // way does not stop the chain. While the chain is stopped or paused, Update returns early and
    // nothing is applied.
    Update(0);
}

void TweenChain::ApplyAt(TweenChainEntry& e, float local) {
    if (!e.targetGone) e.tween->Apply(local, e.target, e.charIndex);
}

bool TweenChain::IsCurrent(const Tween* tween, const void* target, int charIndex) const {
    if (current_ < 0) return false;
    const TweenChainEntry& e = entries_[current_];
    return !e.targetGone && e.tween == tween && e.target == target &&
           (charIndex < 0 || e.charIndex == charIndex);
}

void TweenChain::Update(float dt) {
    if (!playing_ || paused_ || entries_.empty()) return;
    time_ += dt;
    if (time_ < 0) {
        time_ = 0;
        if (dt < 0) {
            if (current_ >= 0) ApplyAt(entries_[current_], 0);
            Stop();
            return;
        }
    }
    if (time_ > total_) {
        time_ = total_;
        if (dt > 0) {
            // The current entry gets its exact end value before Stop clears the index.
            if (current_ >= 0) ApplyAt(entries_[current_], entries_[current_].tween->duration);
            Stop();
            return;
        }
    }
    if (current_ >= 0) {
        TweenChainEntry& e = entries_[current_];
        // An entry being left is first set to its end, or to its beginning when running backwards,
        // because a step rarely lands exactly on that edge.
        if (dt > 0 && time_ > e.start + e.delay + e.tween->duration)
            ApplyAt(e, e.tween->duration);
        else if (dt < 0 && time_ < e.start + e.delay)
            ApplyAt(e, 0);
    }
    // Going back before the current start restarts the search from entry 0. The comparison below
    // is strict: with starts 0 and 3, time 3 still belongs to entry 0 and time 3.1 to entry 1.
    if (current_ < 0 || time_ < entries_[current_].start) current_ = 0;
    while (current_ + 1 < static_cast<int>(entries_.size()) && entries_[current_ + 1].start < time_)
        ++current_;
    TweenChainEntry& e = entries_[current_];
    float local = time_ - e.start - e.delay;
    // A negative local time means the entry is still in its delay, so nothing is applied yet.
    if (local >= 0) ApplyAt(e, std::min(e.tween->duration, local));
}

} // namespace orbix

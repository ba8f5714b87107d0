/*
 * Keeps the listed music fed, from a streaming thread or, when none runs, from the frame call.
 * UpdateStream decodes and marks a drained music as finished; StopIfFinished then stops it, and
 * only FrameUpdate calls that, so the frame call is needed even while the thread runs. Reports
 * collect during a round and go out after its locks are released.
 */
#include "MusicManagerOGG.h"

#include <algorithm>
#include <chrono>

#include "MusicOGG.h"
#include "core/ErrorReport.h"

namespace orbix {

void DeferredReports::Flush() {
    std::vector<Report> reports;
    // Swapping first leaves the queue empty before a callback runs, so a report added meanwhile
    // waits for the next flush and cannot disturb the loop.
    reports.swap(reports_);
    for (const Report& report : reports) {
        if (report.error) {
            ReportError(report.message);
        } else {
            ReportMessage(report.message);
        }
    }
}

MusicManagerOGG::MusicManagerOGG(AudioEngine& engine) : engine_(engine) {}

MusicManagerOGG::~MusicManagerOGG() {
    StopThread();
}

void MusicManagerOGG::Add(MusicOGG* music) {
    {
        std::lock_guard guard(listLock_);
        list_.insert(list_.begin(), music);
    }
    StartThreadIfWanted();
}

void MusicManagerOGG::Remove(MusicOGG* music) {
    std::lock_guard guard(listLock_);
    std::erase(list_, music);
}

void MusicManagerOGG::SetStreaming(MusicStreaming mode) {
    streaming_ = mode;
    if (mode == MusicStreaming::FrameCycle) {
        StopThread();
        return;
    }
    bool any;
    {
        std::lock_guard guard(listLock_);
        any = !list_.empty();
    }
    if (any) StartThreadIfWanted();
}

void MusicManagerOGG::StartThreadIfWanted() {
    if (thread_.joinable()) return;
    // hardware_concurrency may return 0 when the count is unknown; Auto then streams from the
    // frame call.
    const bool wanted = streaming_ == MusicStreaming::Thread ||
                        (streaming_ == MusicStreaming::Auto && std::thread::hardware_concurrency() > 1);
    if (!wanted) return;
    {
        std::lock_guard guard(wakeLock_);
        // An earlier StopThread left this true, and the new thread would exit at once.
        stopThread_ = false;
    }
    thread_ = std::thread(&MusicManagerOGG::ThreadMain, this);
}

void MusicManagerOGG::StopThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard guard(wakeLock_);
        // Set under the wake lock so the thread cannot test the flag, miss the notify and sleep
        // out its full wait.
        stopThread_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MusicManagerOGG::ThreadMain() {
    std::unique_lock wakeGuard(wakeLock_);
    while (!stopThread_) {
        // Released during the update so that StopThread can set the flag without waiting for a
        // decode.
        wakeGuard.unlock();
        UpdateFromThread();
        wakeGuard.lock();
        wake_.wait_for(wakeGuard, std::chrono::milliseconds(kWakeMilliseconds),
                       [this] { return stopThread_; });
    }
}

// The list lock is held only to see that a music is still listed and to claim its decoder,
// which keeps it alive until its update ends: its destruction leaves the list first and then
// waits for the decoder. A music whose decoder the main thread holds (a play or seek under
// way) is left for the next round.
void MusicManagerOGG::UpdateFromThread() {
    {
        std::lock_guard guard(listLock_);
        // The copy is walked without holding the list lock throughout, so a music may be destroyed
        // before its turn; its pointer is only compared, not followed, until it is found in the
        // list again.
        sweep_ = list_;
    }
    DeferredReports reports;
    for (MusicOGG* music : sweep_) {
        std::unique_lock<std::mutex> decoder;
        {
            std::lock_guard guard(listLock_);
            if (std::find(list_.begin(), list_.end(), music) == list_.end()) continue;
            decoder = music->ClaimDecoder(std::try_to_lock);
            if (!decoder.owns_lock()) continue;
        }
        music->UpdateStream(reports);
    }
    reports.Flush();
}

void MusicManagerOGG::FrameUpdate() {
    DeferredReports reports;
    {
        std::lock_guard guard(listLock_);
        if (!ThreadRunning()) {
            for (MusicOGG* music : list_) {
                std::unique_lock<std::mutex> decoder = music->ClaimDecoder();
                music->UpdateStream(reports);
            }
        }
        for (MusicOGG* music : list_)
            music->StopIfFinished();
    }
    reports.Flush();
}

void MusicManagerOGG::FocusLost() {
    std::lock_guard guard(listLock_);
    for (MusicOGG* music : list_)
        music->FocusLost();
}

void MusicManagerOGG::FocusRegained() {
    std::lock_guard guard(listLock_);
    for (MusicOGG* music : list_)
        music->FocusRegained();
}

void MusicManagerOGG::SetSystemVolume(int volume) {
    std::lock_guard guard(listLock_);
    // Each voice gets its own volume times this one over 10000, so 50 and 50 give 0.25.
    systemVolume_ = std::clamp(volume, 0, 100);
    for (MusicOGG* music : list_)
        music->ApplyVolume();
}

void MusicManagerOGG::SetDecodeHook(std::function<void()> hook) {
    std::lock_guard guard(hookLock_);
    decodeHook_ = std::move(hook);
}

void MusicManagerOGG::BeforeStreamDecode() {
    std::function<void()> hook;
    {
        std::lock_guard guard(hookLock_);
        // Called from a copy, so the hook runs without the hook lock and may itself call
        // SetDecodeHook.
        hook = decodeHook_;
    }
    if (hook) hook();
}

} // namespace orbix

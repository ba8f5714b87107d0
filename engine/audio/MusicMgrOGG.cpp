/*
 * Feeds the listed music from a streaming thread or, without one, from the frame call. Both run
 * the updates with the list lock held, which gives the shared buffer and its fill count to one
 * music at a time and makes Remove wait until the round ends. FrameUpdate calls StopIfFinished
 * after any updates of its own.
 */
#include "MusicMgrOGG.h"

#include <algorithm>
#include <chrono>

#include "MusicOGG.h"
#include "OggVorbis.h"

namespace orbix {

OrbixMusicMgrOGG::OrbixMusicMgrOGG(AudioEngine& engine) : engine_(engine), shared_(kChunkBytes) {}

OrbixMusicMgrOGG::~OrbixMusicMgrOGG() { StopThread(); }

void OrbixMusicMgrOGG::Add(OrbixMusicOGG* music) {
    {
        std::lock_guard guard(listLock_);
        list_.insert(list_.begin(), music);
    }
    StartThreadIfWanted();
}

void OrbixMusicMgrOGG::Remove(OrbixMusicOGG* music) {
    std::lock_guard guard(listLock_);
    std::erase(list_, music);
}

// Keeps reading because one read may deliver only part of the request. Asked for 65536 with 10000
// bytes left, it leaves fillCount_ at 10000 and returns 0; a filled request returns just the size
// of the last read, so the total comes from FillCount. The caller keeps bytes within kChunkBytes,
// the size of the buffer.
long OrbixMusicMgrOGG::DecodeChunk(OggStream& stream, int bytes) {
    fillCount_ = 0;
    long got = 0;
    while (fillCount_ < bytes) {
        got = stream.Read(shared_.data() + fillCount_, bytes - fillCount_);
        if (got <= 0) break;
        fillCount_ += static_cast<int>(got);
    }
    return got;
}

void OrbixMusicMgrOGG::SetStreaming(MusicStreaming mode) {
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

void OrbixMusicMgrOGG::StartThreadIfWanted() {
    if (thread_.joinable()) return;
    const bool wanted = streaming_ == MusicStreaming::Thread ||
                        (streaming_ == MusicStreaming::Auto && std::thread::hardware_concurrency() > 1);
    if (!wanted) return;
    {
        std::lock_guard guard(wakeLock_);
        // Cleared before the thread starts, or a restart after StopThread would end at once.
        stopThread_ = false;
    }
    thread_ = std::thread(&OrbixMusicMgrOGG::ThreadMain, this);
}

void OrbixMusicMgrOGG::StopThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard guard(wakeLock_);
        stopThread_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void OrbixMusicMgrOGG::ThreadMain() {
    std::unique_lock wakeGuard(wakeLock_);
    while (!stopThread_) {
        wakeGuard.unlock();
        {
            std::lock_guard guard(listLock_);
            for (OrbixMusicOGG* music : list_) music->Update();
        }
        wakeGuard.lock();
        // The predicate is tested before sleeping, so a stop requested during the updates ends the
        // loop without another wait.
        wake_.wait_for(wakeGuard, std::chrono::milliseconds(kWakeMilliseconds), [this] { return stopThread_; });
    }
}

void OrbixMusicMgrOGG::FrameUpdate() {
    std::lock_guard guard(listLock_);
    if (!ThreadRunning()) {
        for (OrbixMusicOGG* music : list_) music->Update();
    }
    for (OrbixMusicOGG* music : list_) music->StopIfFinished();
}

void OrbixMusicMgrOGG::FocusLost() {
    std::lock_guard guard(listLock_);
    for (OrbixMusicOGG* music : list_) music->FocusLost();
}

void OrbixMusicMgrOGG::FocusRegained() {
    std::lock_guard guard(listLock_);
    for (OrbixMusicOGG* music : list_) music->FocusRegained();
}

void OrbixMusicMgrOGG::SetSystemVolume(int volume) {
    std::lock_guard guard(listLock_);
    systemVolume_ = std::clamp(volume, 0, 100);
    for (OrbixMusicOGG* music : list_) music->ApplyVolume();
}

}  // namespace orbix

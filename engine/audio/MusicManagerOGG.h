#pragma once
// Engine-wide music state: the list of every music (newest first) under the list lock, the
// system music volume, and the streaming thread that keeps every playing music fed every 33 ms.
// Locks, always taken in this order: the list lock, a music's decoder lock, a music's own lock.
// The list lock and a music's own lock are only ever held for bookkeeping; decoding holds
// only that music's decoder lock, so the main thread's per-frame calls never wait for it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/audio/AudioEngine.h"

namespace orbix {

class MusicOGG;

enum class MusicStreaming {
    Auto,       // a thread when the machine has more than one processor
    Thread,     // always a thread
    FrameCycle, // the frame hook does the updates on the main thread
};

// Reports gathered while music locks are held and made once they are released, so that an
// error or message callback may call the music commands.
class DeferredReports {
  public:
    void Error(std::string message) { reports_.push_back({true, std::move(message)}); }
    void Warning(std::string message) { reports_.push_back({false, std::move(message)}); }
    // Reports everything gathered, in order; no music lock may be held.
    void Flush();

  private:
    struct Report {
        bool error;
        std::string message;
    };
    std::vector<Report> reports_;
};

class MusicManagerOGG {
  public:
    static constexpr int kWakeMilliseconds = 33;

    explicit MusicManagerOGG(AudioEngine& engine);
    ~MusicManagerOGG();
    MusicManagerOGG(const MusicManagerOGG&) = delete;
    MusicManagerOGG& operator=(const MusicManagerOGG&) = delete;

    AudioEngine& Engine() { return engine_; }

    // Joins the list (and starts the thread when streaming wants one).
    void Add(MusicOGG* music);
    void Remove(MusicOGG* music);

    bool ThreadRunning() const { return thread_.joinable(); }
    void SetStreaming(MusicStreaming mode);
    void StopThread();

    // Once a frame: stop music whose last pass drained (and stream it without a thread).
    void FrameUpdate();
    void FocusLost();
    void FocusRegained();

    int SystemVolume() const { return systemVolume_; }
    void SetSystemVolume(int volume);

    // Runs `hook` on the streaming side right before each chunk a stream update decodes, with
    // only that music's decoder lock held (tests hold a decode there). Empty removes it.
    void SetDecodeHook(std::function<void()> hook);
    void BeforeStreamDecode();

  private:
    void StartThreadIfWanted();
    void ThreadMain();
    void UpdateFromThread();

    AudioEngine& engine_;
    std::mutex listLock_;
    std::vector<MusicOGG*> list_;
    std::atomic<int> systemVolume_{100};

    MusicStreaming streaming_ = MusicStreaming::Auto;
    std::thread thread_;
    std::mutex wakeLock_;
    std::condition_variable wake_;
    bool stopThread_ = false;
    std::vector<MusicOGG*> sweep_; // the streaming thread's copy of the list

    std::mutex hookLock_;
    std::function<void()> decodeHook_;
};

} // namespace orbix

#pragma once
// Engine-wide music state: the list of every music (newest first) under the list lock,
// the one decode buffer all music share, the system music volume, and the streaming
// thread that keeps every playing music fed every 33 ms.
// Lock order: the list lock first, then a music's own lock.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/linux/audio/AudioEngine.h"

namespace orbix {

class OggStream;
class OrbixMusicOGG;

enum class MusicStreaming {
    Auto,        // a thread when the machine has more than one processor
    Thread,      // always a thread
    FrameCycle,  // the frame hook does the updates on the main thread
};

class OrbixMusicMgrOGG {
  public:
    static constexpr int kChunkBytes = 65536;
    static constexpr int kWakeMilliseconds = 33;

    explicit OrbixMusicMgrOGG(AudioEngine& engine);
    ~OrbixMusicMgrOGG();
    OrbixMusicMgrOGG(const OrbixMusicMgrOGG&) = delete;
    OrbixMusicMgrOGG& operator=(const OrbixMusicMgrOGG&) = delete;

    AudioEngine& Engine() { return engine_; }
    std::mutex& ListLock() { return listLock_; }

    // Joins the list (and starts the thread when streaming wants one).
    void Add(OrbixMusicOGG* music);
    void Remove(OrbixMusicOGG* music);

    // Decodes up to `bytes` into the shared buffer; the list lock is held.
    // Returns the result of the last decoder read (0 or less at the end of the data).
    long DecodeChunk(OggStream& stream, int bytes);
    const uint8_t* SharedBuffer() const { return shared_.data(); }
    int FillCount() const { return fillCount_; }

    bool ThreadRunning() const { return thread_.joinable(); }
    void SetStreaming(MusicStreaming mode);
    void StopThread();

    // Once a frame: stop music whose last pass drained (and stream it without a thread).
    void FrameUpdate();
    void FocusLost();
    void FocusRegained();

    int SystemVolume() const { return systemVolume_; }
    void SetSystemVolume(int volume);

  private:
    void StartThreadIfWanted();
    void ThreadMain();

    AudioEngine& engine_;
    std::mutex listLock_;
    std::vector<OrbixMusicOGG*> list_;
    std::vector<uint8_t> shared_;
    int fillCount_ = 0;
    int systemVolume_ = 100;

    MusicStreaming streaming_ = MusicStreaming::Auto;
    std::thread thread_;
    std::mutex wakeLock_;
    std::condition_variable wake_;
    bool stopThread_ = false;
};

}  // namespace orbix

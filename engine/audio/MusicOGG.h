#pragma once
// One streamed Ogg Vorbis music: the file stays open and is decoded a chunk at a time into
// a ring of three buffers queued on the music's source voice. It loops whole or between
// loop times, counts its passes, pauses, seeks and tracks its position by the clock.
// A buffer that holds the end of a pass is marked; when it has played, the pass counts
// and the position goes back to the loop start.
// Its own lock guards all of it; whatever needs the shared decode buffer takes the
// manager's list lock first.
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "OggVorbis.h"
#include "platform/linux/audio/SourceVoice.h"

namespace orbix {

class OrbixMusicMgrOGG;

class OrbixMusicOGG {
  public:
    static constexpr uint32_t kPlaying = 0x02;
    static constexpr uint32_t kPaused = 0x04;
    static constexpr uint32_t kPassDecoded = 0x08;  // the decoder delivered the end of this pass
    static constexpr uint32_t kFocusPaused = 0x10;
    static constexpr int kRingBuffers = 3;
    static constexpr int kBufferBytes = 65536;
    static constexpr int kFirstChunkThreaded = 32768;
    static constexpr double kMinDuration = 0.5;

    explicit OrbixMusicOGG(OrbixMusicMgrOGG& manager);
    ~OrbixMusicOGG();
    OrbixMusicOGG(const OrbixMusicOGG&) = delete;
    OrbixMusicOGG& operator=(const OrbixMusicOGG&) = delete;

    // Reports and returns false when the file cannot be streamed.
    bool Load(const std::string& path);

    void Play(int loop);
    void Pause();
    void Resume();
    void Stop();
    void Seek(float seconds, int mode);
    void SetLoopCount(int count);
    void SetLoopTimes(float start, float end);  // already checked by the caller
    void SetVolume(int volume);
    void ApplyVolume();

    bool IsPlaying();
    float Position();
    float Duration();
    int LoopCount();
    float LoopStart();
    float LoopEnd();

    // Streaming step; the caller holds the manager's list lock.
    void Update();
    void StopIfFinished();
    void FocusLost();
    void FocusRegained();

  private:
    void StopLocked();
    void ResetVoice();
    bool SubmitChunk();
    void CountPlayedBuffers(int queued);
    void MarkPassDecoded();
    // Passes are counted as they are decoded, so a pass shorter than the ring of buffers
    // cannot be decoded more often than the loop setting asks.
    bool MorePassesToDecode() const { return loop_ == 1 || passesDecoded_ < std::max(loop_, 1); }
    double LoopRestart() const { return loopStart_ < 0 ? 0.0 : loopStart_; }

    OrbixMusicMgrOGG& manager_;
    std::mutex lock_;
    int volume_ = 100;
    uint32_t flags_ = 0;
    int loop_ = 0;
    int played_ = 0;  // passes whose last buffer has finished playing
    int passesDecoded_ = 0;
    bool finished_ = false;
    std::string path_;
    OggStream stream_;
    WaveFormat format_;
    int64_t totalFrames_ = 0;
    double duration_ = 0.0;
    double position_ = 0.0;
    double lastUpdate_ = 0.0;
    double loopStart_ = -1.0;
    double loopEnd_ = -1.0;

    SourceVoice* voice_ = nullptr;
    std::array<std::vector<uint8_t>, kRingBuffers> buffers_;
    std::array<bool, kRingBuffers> passEnd_{};
    int oldestBuffer_ = 0;  // the ring in submission order: oldest queued first
    int buffersInFlight_ = 0;
};

}  // namespace orbix

#pragma once
// One streamed Ogg Vorbis music: the file stays open and is decoded a chunk at a time into
// a ring of three buffers queued on the music's source voice. It loops whole or between
// loop times, counts its passes, pauses, seeks and tracks its position by the clock.
// A buffer that holds the end of a pass is marked; when it has played, the pass counts
// and the position goes back to the loop start.
// Two locks: the decoder lock guards the decoder and the ring's contents and is held while
// decoding; the music's own lock guards everything else and is never held while decoding.
// The decoder lock is taken first. Reports are made once both are released.
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "OggVorbis.h"
#include "platform/linux/audio/SourceVoice.h"

namespace orbix {

class DeferredReports;
class MusicManagerOGG;

class MusicOGG {
  public:
    static constexpr uint32_t kPlaying = 0x02;
    static constexpr uint32_t kPaused = 0x04;
    static constexpr uint32_t kPassDecoded = 0x08; // the decoder delivered the end of this pass
    static constexpr uint32_t kFocusPaused = 0x10;
    static constexpr int kRingBuffers = 3;
    static constexpr int kBufferBytes = 65536;
    static constexpr int kFirstChunkThreaded = 32768;
    static constexpr double kMinDuration = 0.5;

    explicit MusicOGG(MusicManagerOGG& manager);
    ~MusicOGG();
    MusicOGG(const MusicOGG&) = delete;
    MusicOGG& operator=(const MusicOGG&) = delete;

    // Reports and returns false when the file cannot be streamed.
    bool Load(const std::string& path);

    void Play(int loop);
    void Pause();
    void Resume();
    void Stop();
    void Seek(float seconds, int mode);
    void SetLoopCount(int count);
    void SetLoopTimes(float start, float end); // already checked by the caller
    void SetVolume(int volume);
    void ApplyVolume();

    bool IsPlaying();
    float Position();
    float Duration();
    int LoopCount();
    float LoopStart();
    float LoopEnd();
    // Buffers still queued on the voice, 0 without one: how well the music is fed.
    int QueuedBuffers();

    // The decoder lock, for a stream update; the caller holds the manager's list lock while
    // claiming it, which keeps the music from being destroyed until the lock is released.
    std::unique_lock<std::mutex> ClaimDecoder() { return std::unique_lock(decodeLock_); }
    std::unique_lock<std::mutex> ClaimDecoder(std::try_to_lock_t) { return {decodeLock_, std::try_to_lock}; }
    // Streaming step; the caller holds the decoder lock (ClaimDecoder).
    void UpdateStream(DeferredReports& reports);
    void StopIfFinished();
    void FocusLost();
    void FocusRegained();

  private:
    // What one decode delivered into a ring buffer.
    struct Chunk {
        int bytes = 0;
        bool ended = false;   // the decoder has no more data
        bool overran = false; // the stream went on past its stated length
    };

    bool LoadLocked(const std::string& rawPath, DeferredReports& reports);
    void StopLocked();
    void ResetVoice();
    // Decoder side (decoder lock held).
    void RepositionDecoder(double seconds);
    Chunk DecodeChunk(int index, int amount);
    bool FillNextBuffer(DeferredReports& reports);
    // Under the music lock: marks the pass end, queues ring buffer `index` and reports an overrun.
    bool QueueChunk(int index, const Chunk& chunk, bool passEnds, DeferredReports& reports);
    void StartUnlessPaused();
    int NextFreeBuffer() const { return (oldestBuffer_ + buffersInFlight_) % kRingBuffers; }
    void CountPlayedBuffers(int queued);
    void MarkPassDecoded();
    // Passes are counted as they are decoded, so a pass shorter than the ring of buffers
    // cannot be decoded more often than the loop setting asks.
    bool MorePassesToDecode() const { return loop_ == 1 || passesDecoded_ < std::max(loop_, 1); }
    double LoopRestart() const { return loopStart_ < 0 ? 0.0 : loopStart_; }

    MusicManagerOGG& manager_;

    // Guarded by the decoder lock. The stream's format, length and path are set by Load before
    // the music is listed and only read afterwards.
    std::mutex decodeLock_;
    OggStream stream_;
    std::array<std::vector<uint8_t>, kRingBuffers> buffers_;
    std::vector<uint8_t> heldFrame_; // a frame read while testing for the end, played next
    WaveFormat format_;
    int64_t totalFrames_ = 0;
    double duration_ = 0.0;
    std::string path_;

    // Guarded by the music lock.
    std::mutex lock_;
    int volume_ = 100;
    uint32_t flags_ = 0;
    int loop_ = 0;
    int played_ = 0; // passes whose last buffer has finished playing
    int passesDecoded_ = 0;
    bool finished_ = false;
    bool rewindPending_ = false; // stopped: the next play decodes from the start
    double position_ = 0.0;
    double lastUpdate_ = 0.0;
    double loopStart_ = -1.0;
    double loopEnd_ = -1.0;
    SourceVoice* voice_ = nullptr;
    std::array<bool, kRingBuffers> passEnd_{};
    int oldestBuffer_ = 0; // the ring in submission order: oldest queued first
    int buffersInFlight_ = 0;
    uint32_t ringGeneration_ = 0; // changes whenever the ring is emptied
};

} // namespace orbix

#pragma once
// One playing stream of PCM: a queue of submitted buffers read at a frequency ratio,
// scaled by a volume and routed to the two output channels through a level matrix.
// Every operation is safe against the mixer thread; the data of a queued buffer must
// stay alive until the buffer completes, the queue is flushed or the voice is destroyed.
#include <array>
#include <cstdint>

#include "WaveFormat.h"

namespace orbix {

class AudioEngine;

class SourceVoice {
  public:
    static constexpr float kMinFrequencyRatio = 1.0f / 1024.0f;
    static constexpr int kMaxQueuedBuffers = 64;

    // Mono or stereo, 1000-200000 Hz, block align = channels x bytes per sample, and samples
    // of 8-bit unsigned, 16, 24 or 32-bit signed integer or 32-bit float PCM, plainly tagged
    // or inside an extensible format. Anything else (ADPCM, mu-law, ...) cannot be played.
    static bool CanPlay(const WaveFormat& format);

    bool SubmitSourceBuffer(const AudioBuffer& buffer);
    // Starting a voice that already runs changes nothing.
    bool Start();
    // Pauses in place; Start continues from the same sample.
    void Stop();
    // Drops every queued buffer, including the one being played.
    void FlushSourceBuffers();
    VoiceState GetState() const;
    void SetVolume(float amplitude);
    void SetFrequencyRatio(float ratio);
    float GetFrequencyRatio() const;
    // levels[destination * sourceChannels + source], two destination channels.
    void SetOutputMatrix(const float* levels);
    // Removes the voice from the mixer and frees it; it reads no buffer afterwards.
    void DestroyVoice();

    const WaveFormat& Format() const { return format_; }

  private:
    friend class AudioEngine;
    // Mixes from the front buffer until it ends or `frames` are done; returns frames made.
    using MixSpanFunction = int (SourceVoice::*)(float* out, int frames);

    SourceVoice(AudioEngine& engine, const WaveFormat& format, float maxFrequencyRatio);
    // The span mixer for the format's sample layout; null when it cannot be played.
    static MixSpanFunction MixSpanFor(const WaveFormat& format);

    // Adds this voice into `out` (interleaved stereo). The engine's lock is held.
    void MixInto(float* out, int frames);
    template <class Sample, int Channels> int MixSpan(float* out, int frames);
    void CompleteFrontBuffer();
    uint32_t FrontFrames() const;
    void UpdateGains();

    AudioEngine& engine_;
    WaveFormat format_;
    MixSpanFunction mixSpan_;
    float maxRatio_;
    float volume_ = 1.0f;
    float ratio_ = 1.0f;
    float matrix_[4]; // [dest * channels + source]
    float gains_[4];  // matrix times volume
    double step_ = 1.0;
    bool started_ = false;

    std::array<AudioBuffer, kMaxQueuedBuffers> queue_{};
    int head_ = 0;
    int count_ = 0;
    double position_ = 0.0; // fractional frame within the front buffer
    uint64_t framesCompleted_ = 0;
};

} // namespace orbix

/*
 * Turns queued PCM buffers into stereo output at the engine's rate. The format selects one MixSpan
 * instance at construction, and MixInto calls it span by span until the block is full or the queue
 * is empty. The queue is a ring described by head_ and count_, and position_ carries the
 * fractional read point across blocks and buffer ends. The control methods take the engine's lock,
 * while MixInto and the helpers below it rely on Render or the calling method holding it.
 */
#include "SourceVoice.h"

#include <algorithm>
#include <cstring>

#include "AudioEngine.h"

namespace orbix {

namespace {

// One sample layout each: its width in bytes and its value in -1..1. Buffers come from
// callers and need not be aligned for the sample type, so values are copied out bytewise.
struct Unsigned8 {
    static constexpr int kBytes = 1;
    // Silence is 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    static float Read(const uint8_t* p) { return (static_cast<float>(*p) - 128.0f) * (1.0f / 128.0f); }
};
struct Signed16 {
    static constexpr int kBytes = 2;
    static float Read(const uint8_t* p) {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v) * (1.0f / 32768.0f);
    }
};
// Placed in the top three bytes of a 32-bit value, so the sign comes along.
struct Signed24 {
    static constexpr int kBytes = 3;
    static float Read(const uint8_t* p) {
        // Bytes 00 00 40 become 0x40000000, which reads as 0.5; 00 00 80 become the lowest int32,
        // which reads as -1.
        const auto v =
            static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                 static_cast<uint32_t>(p[2]) << 24);
        return static_cast<float>(v) * (1.0f / 2147483648.0f);
    }
};
struct Signed32 {
    static constexpr int kBytes = 4;
    static float Read(const uint8_t* p) {
        int32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v) * (1.0f / 2147483648.0f);
    }
};
struct Float32 {
    static constexpr int kBytes = 4;
    static float Read(const uint8_t* p) {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
};

} // namespace

SourceVoice::MixSpanFunction SourceVoice::MixSpanFor(const WaveFormat& f) {
    if (f.channels != 1 && f.channels != 2) return nullptr;
    if (f.samplesPerSec < 1000 || f.samplesPerSec > 200000) return nullptr;
    // FrontFrames divides by blockAlign while MixSpan steps by the sample layout's own frame size,
    // so the two must agree. 16-bit stereo needs 2 * 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return nullptr;
    // Fewer valid bits only leave the low bits of each sample zero.
    if (f.formatTag == kWaveFormatExtensible && f.validBitsPerSample > f.bitsPerSample) return nullptr;
    const bool mono = f.channels == 1;
    // An extensible format is judged by the tag in its sub-format; an unknown one yields 0 and
    // ends in the default case.
    switch (SampleFormatTag(f)) {
    case kWaveFormatPcm:
        switch (f.bitsPerSample) {
        case 8:
            return mono ? &SourceVoice::MixSpan<Unsigned8, 1> : &SourceVoice::MixSpan<Unsigned8, 2>;
        case 16:
            return mono ? &SourceVoice::MixSpan<Signed16, 1> : &SourceVoice::MixSpan<Signed16, 2>;
        case 24:
            return mono ? &SourceVoice::MixSpan<Signed24, 1> : &SourceVoice::MixSpan<Signed24, 2>;
        case 32:
            return mono ? &SourceVoice::MixSpan<Signed32, 1> : &SourceVoice::MixSpan<Signed32, 2>;
        default:
            return nullptr;
        }
    case kWaveFormatIeeeFloat:
        if (f.bitsPerSample != 32) return nullptr;
        return mono ? &SourceVoice::MixSpan<Float32, 1> : &SourceVoice::MixSpan<Float32, 2>;
    default:
        return nullptr;
    }
}

bool SourceVoice::CanPlay(const WaveFormat& format) {
    return MixSpanFor(format) != nullptr;
}

// Mono starts at full level on both outputs, stereo goes straight through. maxRatio_ is raised to
// at least the minimum ratio because std::clamp needs ordered bounds. UpdateGains also sets the
// first step, so a 22050 Hz voice advances 0.5 frames per output frame from the start.
SourceVoice::SourceVoice(AudioEngine& engine, const WaveFormat& format, float maxFrequencyRatio)
    : engine_(engine), format_(format), mixSpan_(MixSpanFor(format)),
      maxRatio_(std::max(maxFrequencyRatio, kMinFrequencyRatio)) {
    if (format_.channels == 1) {
        matrix_[0] = matrix_[1] = 1.0f;
    } else {
        matrix_[0] = 1.0f, matrix_[1] = 0.0f, matrix_[2] = 0.0f, matrix_[3] = 1.0f;
    }
    UpdateGains();
}

bool SourceVoice::SubmitSourceBuffer(const AudioBuffer& buffer) {
    // An empty buffer may have a null pointer, as nothing is read from it; it completes without
    // making a frame.
    if (buffer.audioBytes > 0 && !buffer.audioData) return false;
    std::lock_guard guard(engine_.Lock());
    if (count_ == kMaxQueuedBuffers) return false;
    // The ring wraps: with head_ 62 and 3 buffers queued, the new one goes into slot 65 % 64 = 1.
    queue_[(head_ + count_) % kMaxQueuedBuffers] = buffer;
    ++count_;
    return true;
}

bool SourceVoice::Start() {
    std::lock_guard guard(engine_.Lock());
    if (!started_) ++engine_.voiceStarts_;
    started_ = true;
    return true;
}

void SourceVoice::Stop() {
    std::lock_guard guard(engine_.Lock());
    started_ = false;
}

// started_ is left alone, so a running voice plays the next submitted buffer without another
// Start.
void SourceVoice::FlushSourceBuffers() {
    std::lock_guard guard(engine_.Lock());
    count_ = 0;
    head_ = 0;
    position_ = 0.0;
}

VoiceState SourceVoice::GetState() const {
    std::lock_guard guard(engine_.Lock());
    VoiceState state;
    state.buffersQueued = static_cast<uint32_t>(count_);
    state.samplesPlayed = framesCompleted_;
    // After a large step position_ can lie beyond a short front buffer, so the count is capped at
    // that buffer's frames.
    if (count_ > 0)
        state.samplesPlayed += std::min<uint64_t>(static_cast<uint64_t>(position_), FrontFrames());
    return state;
}

void SourceVoice::SetVolume(float amplitude) {
    std::lock_guard guard(engine_.Lock());
    volume_ = amplitude;
    UpdateGains();
}

void SourceVoice::SetFrequencyRatio(float ratio) {
    std::lock_guard guard(engine_.Lock());
    ratio_ = std::clamp(ratio, kMinFrequencyRatio, maxRatio_);
    // Source frames per output frame: 48000 Hz at ratio 1 gives about 1.088, 22050 Hz at ratio 2
    // gives 1.
    step_ = static_cast<double>(ratio_) * format_.samplesPerSec / AudioEngine::kSampleRate;
}

float SourceVoice::GetFrequencyRatio() const {
    std::lock_guard guard(engine_.Lock());
    return ratio_;
}

void SourceVoice::SetOutputMatrix(const float* levels) {
    std::lock_guard guard(engine_.Lock());
    // Copies 2 levels for a mono voice and 4 for a stereo one, so the caller must supply that
    // many.
    std::copy(levels, levels + 2 * format_.channels, matrix_);
    UpdateGains();
}

void SourceVoice::DestroyVoice() {
    // RemoveVoice takes the lock, so once it returns no mix can be using this voice and it can be
    // freed. The caller's pointer is dead afterwards.
    engine_.RemoveVoice(this);
    delete this;
}

void SourceVoice::UpdateGains() {
    for (int i = 0; i < 2 * format_.channels; ++i)
        gains_[i] = matrix_[i] * volume_;
    step_ = static_cast<double>(ratio_) * format_.samplesPerSec / AudioEngine::kSampleRate;
}

uint32_t SourceVoice::FrontFrames() const {
    // Needs a queued buffer. A partial frame at the end is dropped: 10 bytes at a block align of 4
    // are 2 frames.
    return queue_[head_].audioBytes / format_.blockAlign;
}

void SourceVoice::CompleteFrontBuffer() {
    framesCompleted_ += FrontFrames();
    head_ = (head_ + 1) % kMaxQueuedBuffers;
    --count_;
    // With nothing left to carry into, the leftover fraction is dropped, so the next sound starts
    // on its first frame.
    if (count_ == 0) position_ = 0.0;
}

void SourceVoice::MixInto(float* out, int frames) {
    if (!started_) return;
    int done = 0;
    // A span may return 0, but it has then removed a buffer, so the loop still ends. When the
    // queue runs dry the rest of the block is left as it was and the voice stays started.
    while (done < frames && count_ > 0)
        done += (this->*mixSpan_)(out + 2 * done, frames - done);
}

// Linear interpolation reads one frame ahead, across into the next buffer when queued.
template <class Sample, int Channels> int SourceVoice::MixSpan(float* out, int frames) {
    const uint32_t n = FrontFrames();
    // The read point can skip a whole short buffer: position 5 in a 3-frame buffer becomes 2 in
    // the next. It is moved before CompleteFrontBuffer, which may reset it to 0.
    if (n == 0 || static_cast<uint32_t>(position_) >= n) {
        position_ = std::max(0.0, position_ - n);
        CompleteFrontBuffer();
        return 0;
    }
    constexpr size_t kFrameBytes = static_cast<size_t>(Sample::kBytes) * Channels;
    const uint8_t* data = queue_[head_].audioData;
    // The neighbour of the last frame is that frame itself, holding its value, unless the next
    // buffer has at least one whole frame to offer.
    const uint8_t* after = data + (n - 1) * kFrameBytes;
    if (count_ > 1) {
        const AudioBuffer& next = queue_[(head_ + 1) % kMaxQueuedBuffers];
        if (next.audioBytes >= format_.blockAlign) after = next.audioData;
    }

    double pos = position_;
    const double step = step_;
    int i = 0;
    for (; i < frames; ++i) {
        const uint32_t idx = static_cast<uint32_t>(pos);
        if (idx >= n) break;
        // Position 3.5 gives frame 3 and fraction 0.5, halfway between frames 3 and 4.
        const float frac = static_cast<float>(pos - idx);
        const uint8_t* a = data + idx * kFrameBytes;
        const uint8_t* b = idx + 1 < n ? a + kFrameBytes : after;
        const float a0 = Sample::Read(a);
        const float s0 = a0 + (Sample::Read(b) - a0) * frac;
        if constexpr (Channels == 1) {
            out[2 * i] += gains_[0] * s0;
            out[2 * i + 1] += gains_[1] * s0;
        } else {
            const float a1 = Sample::Read(a + Sample::kBytes);
            const float s1 = a1 + (Sample::Read(b + Sample::kBytes) - a1) * frac;
            // Gains run by destination, then source: gains_[1] is the right source channel's share
            // of the left output.
            out[2 * i] += gains_[0] * s0 + gains_[1] * s1;
            out[2 * i + 1] += gains_[2] * s0 + gains_[3] * s1;
        }
        pos += step;
    }
    position_ = pos;
    // With 4 frames and a step of 1.5, positions 0, 1.5 and 3 are mixed; 4.5 ends the buffer and
    // 0.5 carries into the next.
    if (static_cast<uint32_t>(pos) >= n) {
        position_ = pos - n;
        CompleteFrontBuffer();
    }
    return i;
}

} // namespace orbix

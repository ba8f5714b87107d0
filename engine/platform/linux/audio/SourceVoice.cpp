#include "SourceVoice.h"

#include <algorithm>
#include <cstring>

#include "AudioEngine.h"

namespace orbix {

namespace {

// Buffers come from callers and need not be aligned for their sample type.
inline float ReadSample(const int16_t* p) {
    int16_t v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<float>(v) * (1.0f / 32768.0f);
}
inline float ReadSample(const uint8_t* p) { return (static_cast<float>(*p) - 128.0f) * (1.0f / 128.0f); }

}  // namespace

SourceVoice::SourceVoice(AudioEngine& engine, const WaveFormat& format, float maxFrequencyRatio)
    : engine_(engine), format_(format), maxRatio_(std::max(maxFrequencyRatio, kMinFrequencyRatio)) {
    if (format_.channels == 1) {
        matrix_[0] = matrix_[1] = 1.0f;
    } else {
        matrix_[0] = 1.0f, matrix_[1] = 0.0f, matrix_[2] = 0.0f, matrix_[3] = 1.0f;
    }
    UpdateGains();
}

bool SourceVoice::SubmitSourceBuffer(const AudioBuffer& buffer) {
    if (buffer.audioBytes > 0 && !buffer.audioData) return false;
    std::lock_guard guard(engine_.Lock());
    if (count_ == kMaxQueuedBuffers) return false;
    queue_[(head_ + count_) % kMaxQueuedBuffers] = buffer;
    ++count_;
    return true;
}

bool SourceVoice::Start() {
    std::lock_guard guard(engine_.Lock());
    started_ = true;
    return true;
}

void SourceVoice::Stop() {
    std::lock_guard guard(engine_.Lock());
    started_ = false;
}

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
    if (count_ > 0) state.samplesPlayed += std::min<uint64_t>(static_cast<uint64_t>(position_), FrontFrames());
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
    step_ = static_cast<double>(ratio_) * format_.samplesPerSec / AudioEngine::kSampleRate;
}

float SourceVoice::GetFrequencyRatio() const {
    std::lock_guard guard(engine_.Lock());
    return ratio_;
}

void SourceVoice::SetOutputMatrix(const float* levels) {
    std::lock_guard guard(engine_.Lock());
    std::copy(levels, levels + 2 * format_.channels, matrix_);
    UpdateGains();
}

void SourceVoice::DestroyVoice() {
    engine_.RemoveVoice(this);
    delete this;
}

void SourceVoice::UpdateGains() {
    for (int i = 0; i < 2 * format_.channels; ++i) gains_[i] = matrix_[i] * volume_;
    step_ = static_cast<double>(ratio_) * format_.samplesPerSec / AudioEngine::kSampleRate;
}

uint32_t SourceVoice::FrontFrames() const { return queue_[head_].audioBytes / format_.blockAlign; }

void SourceVoice::CompleteFrontBuffer() {
    framesCompleted_ += FrontFrames();
    head_ = (head_ + 1) % kMaxQueuedBuffers;
    --count_;
    if (count_ == 0) position_ = 0.0;
}

void SourceVoice::MixInto(float* out, int frames) {
    if (!started_) return;
    const bool wide = format_.bitsPerSample == 16;
    int done = 0;
    while (done < frames && count_ > 0) {
        float* at = out + 2 * done;
        const int left = frames - done;
        if (format_.channels == 1) {
            done += wide ? MixSpan<int16_t, 1>(at, left) : MixSpan<uint8_t, 1>(at, left);
        } else {
            done += wide ? MixSpan<int16_t, 2>(at, left) : MixSpan<uint8_t, 2>(at, left);
        }
    }
}

// Mixes from the front buffer until it ends or `frames` are done; returns frames made.
// Linear interpolation reads one frame ahead, across into the next buffer when queued.
template <class Sample, int Channels>
int SourceVoice::MixSpan(float* out, int frames) {
    const uint32_t n = FrontFrames();
    if (n == 0 || static_cast<uint32_t>(position_) >= n) {
        position_ = std::max(0.0, position_ - n);
        CompleteFrontBuffer();
        return 0;
    }
    const Sample* data = reinterpret_cast<const Sample*>(queue_[head_].audioData);
    const Sample* after = data + static_cast<size_t>(n - 1) * Channels;
    if (count_ > 1) {
        const AudioBuffer& next = queue_[(head_ + 1) % kMaxQueuedBuffers];
        if (next.audioBytes >= format_.blockAlign) after = reinterpret_cast<const Sample*>(next.audioData);
    }

    double pos = position_;
    const double step = step_;
    int i = 0;
    for (; i < frames; ++i) {
        const uint32_t idx = static_cast<uint32_t>(pos);
        if (idx >= n) break;
        const float frac = static_cast<float>(pos - idx);
        const Sample* a = data + static_cast<size_t>(idx) * Channels;
        const Sample* b = idx + 1 < n ? a + Channels : after;
        const float s0 = ReadSample(a) + (ReadSample(b) - ReadSample(a)) * frac;
        if constexpr (Channels == 1) {
            out[2 * i] += gains_[0] * s0;
            out[2 * i + 1] += gains_[1] * s0;
        } else {
            const float s1 = ReadSample(a + 1) + (ReadSample(b + 1) - ReadSample(a + 1)) * frac;
            out[2 * i] += gains_[0] * s0 + gains_[1] * s1;
            out[2 * i + 1] += gains_[2] * s0 + gains_[3] * s1;
        }
        pos += step;
    }
    position_ = pos;
    if (static_cast<uint32_t>(pos) >= n) {
        position_ = pos - n;
        CompleteFrontBuffer();
    }
    return i;
}

}  // namespace orbix

#pragma once
// The records a source voice is described and fed with: the PCM wave format, one queued
// buffer, and the state a voice reports back.
#include <cstdint>

namespace orbix {

inline constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
    uint16_t formatTag = kWaveFormatPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// Marks the last buffer of a stream.
inline constexpr uint32_t kBufferEndOfStream = 64;

// The voice reads `audioData` while the buffer is queued; the caller keeps it alive.
struct AudioBuffer {
    uint32_t flags = 0;
    uint32_t audioBytes = 0;
    const uint8_t* audioData = nullptr;
};

struct VoiceState {
    uint32_t buffersQueued = 0;
    uint64_t samplesPlayed = 0;  // source frames consumed since the voice was made
};

}  // namespace orbix

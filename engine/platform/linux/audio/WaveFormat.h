#pragma once
// The records a source voice is described and fed with: the wave format, one queued buffer,
// and the state a voice reports back.
#include <array>
#include <cstddef>
#include <cstdint>

namespace orbix {

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
// The extra size of an extensible format: valid bits, channel mask and sub-format.
inline constexpr uint16_t kWaveFormatExtensibleExtraSize = 22;

// The sub-format GUID of an extensible format, as stored in a file: a plain format tag in its
// first two bytes, then this fixed tail (xxxxxxxx-0000-0010-8000-00AA00389B71).
inline constexpr std::array<uint8_t, 14> kSubFormatGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WaveFormat {
    uint16_t formatTag = kWaveFormatPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0; // kWaveFormatExtensibleExtraSize for an extensible format, else 0
    // Extensible formats only: the bits that carry the signal (the rest pad them at the low
    // end), the speaker positions, and the sub-format GUID.
    uint16_t validBitsPerSample = 0;
    uint32_t channelMask = 0;
    std::array<uint8_t, 16> subFormat{};
};

// The plain format tag the samples are stored in: the tag itself, or for an extensible format
// the tag its sub-format GUID carries. 0 for an extensible format without a known GUID.
inline uint16_t SampleFormatTag(const WaveFormat& f) {
    if (f.formatTag != kWaveFormatExtensible) return f.formatTag;
    if (f.extraSize < kWaveFormatExtensibleExtraSize) return 0;
    for (std::size_t i = 0; i < kSubFormatGuidTail.size(); ++i) {
        if (f.subFormat[i + 2] != kSubFormatGuidTail[i]) return 0;
    }
    return static_cast<uint16_t>(f.subFormat[0] | f.subFormat[1] << 8);
}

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
    uint64_t samplesPlayed = 0; // source frames consumed since the voice was made
};

} // namespace orbix

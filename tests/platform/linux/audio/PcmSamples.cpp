/*
 * Turns 16-bit samples and plain numbers into the byte buffers and format records that tests give
 * to source voices.
 */
#include "platform/linux/audio/PcmSamples.h"

namespace orbix::test {

std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Low byte first: -2, or 0xFFFE, becomes 0xFE, 0xFF.
        out[2 * i] = static_cast<uint8_t>(samples[i] & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>((samples[i] >> 8) & 0xFF);
    }
    return out;
}

WaveFormat Pcm(int channels, int rate, int bits) {
    WaveFormat f;
    f.channels = static_cast<uint16_t>(channels);
    f.samplesPerSec = static_cast<uint32_t>(rate);
    f.bitsPerSample = static_cast<uint16_t>(bits);
    // Bytes per frame: 16-bit stereo gives 2 × 16 / 8 = 4.
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.avgBytesPerSec = f.blockAlign * f.samplesPerSec;
    return f;
}

} // namespace orbix::test

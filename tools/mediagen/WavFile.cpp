/*
 * Builds a complete WAV image in memory: a 44-byte header followed by the samples. Numbers are
 * split by shifting, lowest byte first, so the result doesn't depend on the host's byte order.
 */
#include "WavFile.h"

namespace orbix::mediagen {

namespace {
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
} // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = channels * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: the header less its first 8, plus the data. A single mono
    // sample gives 36 + 2 = 38.
    Put(out, 36 + dataSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, channels, 2);
    Put(out, sampleRate, 4);
    Put(out, sampleRate * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataSize, 4);
    for (int16_t s : samples)
        Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

} // namespace orbix::mediagen

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orbix::mediagen {

// RIFF/WAVE, PCM 16-bit; `samples` interleaved when channels is 2.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate);

} // namespace orbix::mediagen

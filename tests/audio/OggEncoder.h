#pragma once
// Ogg Vorbis files made in memory from 16-bit samples, for the audio tests and benchmarks.
#include <cstdint>
#include <vector>

namespace orbix::test {

// Ogg Vorbis bytes of mono or interleaved stereo samples; empty when the encoder refuses.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);

} // namespace orbix::test

#pragma once
// PCM test data for the voice layer, shared with the audio tests above it: sample bytes and
// formats.
#include <cstdint>
#include <vector>

#include "platform/linux/audio/WaveFormat.h"

namespace orbix::test {

// The rate the voice layer mixes at.
constexpr int kOutRate = 44100;

// Little-endian bytes of 16-bit samples.
std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples);
// An integer PCM format with its block align and byte rate.
WaveFormat Pcm(int channels, int rate, int bits);

} // namespace orbix::test

#pragma once
#include <cstdint>
#include <vector>

namespace orbix::mediagen {

// Ogg Vorbis (VBR at `quality`) of a stereo signal; the fixed stream serial number keeps
// the bytes the same on every run. Throws std::runtime_error when the encoder refuses.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right,
                                     int sampleRate, float quality, int serial);

} // namespace orbix::mediagen

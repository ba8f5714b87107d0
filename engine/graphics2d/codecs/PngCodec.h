#pragma once
// PNG decoding (every colour type and bit depth, interlaced or not, widened to RGBA) and
// encoding (8-bit RGBA) through libpng, with errors turned into results instead of jumps
// out of our code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix {

bool IsPngData(const uint8_t* data, size_t size);
DecodeResult DecodePng(const uint8_t* data, size_t size, PixelBuffer& out);
// Reads only the header; false when it is not a readable PNG header.
bool ReadPngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
bool EncodePng(const PixelBuffer& pixels, std::vector<uint8_t>& out);

} // namespace orbix

#pragma once
// JPEG decoding (baseline, progressive, greyscale, CMYK; widened to RGBA) and encoding
// (RGB, alpha dropped) through libjpeg, with our own error manager so a bad file is a result.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix {

bool IsJpegData(const uint8_t* data, size_t size);
// On a decoder error `error` is "JPEG Error: <message code>".
DecodeResult DecodeJpeg(const uint8_t* data, size_t size, PixelBuffer& out);
bool ReadJpegSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
bool EncodeJpeg(const PixelBuffer& pixels, int quality, std::vector<uint8_t>& out);

} // namespace orbix

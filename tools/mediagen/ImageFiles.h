#pragma once
#include <string>
#include <vector>

#include "Image.h"

namespace orbix::mediagen {

// Encoders write no timestamps, so equal pictures give equal bytes.
std::vector<uint8_t> EncodePng(const Image& image);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 90);
// Writes PNG or JPEG by the path's extension; throws std::runtime_error on failure.
void WriteImage(const std::string& path, const Image& image);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace orbix::mediagen

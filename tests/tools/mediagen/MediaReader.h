#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mediatest {

// Absolute path of a file in the generated media folder.
std::string MediaPath(const std::string& relative);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Decoded RGBA picture; width 0 when decoding failed.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture DecodePng(const std::vector<uint8_t>& bytes);
Picture DecodeJpeg(const std::vector<uint8_t>& bytes);
// By the extension of the path.
Picture LoadPicture(const std::string& path);

} // namespace mediatest

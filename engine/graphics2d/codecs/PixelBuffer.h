#pragma once
// A decoded picture: tightly packed 8-bit RGBA rows, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix {

struct PixelBuffer {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width == 0 || height == 0; }
    void Allocate(uint32_t w, uint32_t h) {
        width = w;
        height = h;
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    uint8_t* Pixel(uint32_t x, uint32_t y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* Pixel(uint32_t x, uint32_t y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

// Decoders refuse pictures beyond these before allocating anything, so a hostile header
// cannot make us reserve gigabytes.
inline constexpr uint32_t kMaxDecodeSide = 16384;
inline constexpr uint64_t kMaxDecodePixels = 64ull * 1024 * 1024;

inline bool DecodeSizeAcceptable(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= kMaxDecodeSide && h <= kMaxDecodeSide && w * h <= kMaxDecodePixels;
}

// Outcome of a decode: on failure `error` holds the text to report.
struct DecodeResult {
    bool ok = false;
    std::string error;
};

} // namespace orbix

/*
 * Does the pixel, size and file-name work behind the image commands on plain buffers, without
 * using the renderer or the image registry. Pixels are four bytes each with alpha last. Nothing
 * here reports an error: failure or "nothing changed" comes back in the return value and the
 * caller chooses the message. CopyChannel clips its own rectangle, while CopyRect relies on the
 * caller for bounds.
 */
#include "graphics2d/ImageOperations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "graphics2d/codecs/GifDecoder.h"
#include "graphics2d/codecs/JpegCodec.h"
#include "graphics2d/codecs/PngCodec.h"

namespace orbix {

void RemoveClearColour(PixelBuffer& pixels, const float clear[3]) {
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        uint8_t* px = &pixels.rgba[i];
        // Zero alpha would divide by zero below, and a full alpha has no clear colour mixed in.
        if (px[3] == 0 || px[3] == 255) continue;
        float a = px[3] / 255.0f;
        for (int k = 0; k < 3; ++k) {
            // Reverses stored = colour * a + clear * (1 - a). With a = 0.5, clear 0.5 and stored
            // 0.75, the colour is (0.75 - 0.25) / 0.5 = 1. The clamps catch results pushed out of
            // range by byte rounding.
            float c = std::min(1.0f, std::max(0.0f, px[k] / 255.0f - (1 - a) * clear[k]) / a);
            px[k] = static_cast<uint8_t>(std::lround(c * 255));
        }
    }
}

// Copies row by row, as source rows are longer than the rectangle's when it is narrower. The
// rectangle must lie inside the source.
PixelBuffer CopyRect(const PixelBuffer& source, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    PixelBuffer out;
    out.Allocate(width, height);
    for (uint32_t row = 0; row < height; ++row)
        std::copy_n(source.Pixel(x, y + row), width * 4, out.Pixel(0, row));
    return out;
}

PixelRect CopyChannel(PixelBuffer& dest, const PixelBuffer& source, int destChannel, int srcChannel, int x,
                      int y) {
    // The edges are 64-bit so that adding a large offset to the source size cannot overflow. With
    // x = -5, a source 20 wide and a destination 100 wide, columns 0 to 14 are written.
    const int64_t left = std::max<int64_t>(0, x), top = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(dest.width, int64_t{x} + source.width);
    const int64_t bottom = std::min<int64_t>(dest.height, int64_t{y} + source.height);
    if (right <= left || bottom <= top) return {};
    for (int64_t dy = top; dy < bottom; ++dy)
        for (int64_t dx = left; dx < right; ++dx) {
            // Subtracting the offset turns a destination position into a source one: with x = -5,
            // column 0 reads source column 5.
            const uint8_t* s = source.Pixel(static_cast<uint32_t>(dx - x), static_cast<uint32_t>(dy - y));
            dest.Pixel(static_cast<uint32_t>(dx), static_cast<uint32_t>(dy))[destChannel] = s[srcChannel];
        }
    return {static_cast<uint32_t>(left), static_cast<uint32_t>(top), static_cast<uint32_t>(right - left),
            static_cast<uint32_t>(bottom - top)};
}

void KeyTransparentColour(PixelBuffer& pixels, uint8_t r, uint8_t g, uint8_t b) {
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        uint8_t* px = &pixels.rgba[i];
        // Only an exact colour match is keyed out. Other pixels become fully opaque, whatever
        // alpha they had.
        px[3] = px[0] == r && px[1] == g && px[2] == b ? 0 : 255;
    }
}

bool FitWithinMaximum(uint32_t& width, uint32_t& height, uint32_t maximum) {
    // Returns true only if the size was changed, which lets a caller warn about it.
    if (maximum == 0 || (width <= maximum && height <= maximum)) return false;
    if (width >= height) {
        // The shorter side is computed before the longer one is overwritten, since the ratio needs
        // the old value: 4000x1000 with a maximum of 2048 gives 2048x512. A very thin picture
        // keeps at least one pixel.
        height =
            std::max(1u, static_cast<uint32_t>(std::lround(static_cast<double>(height) * maximum / width)));
        width = maximum;
    } else {
        width =
            std::max(1u, static_cast<uint32_t>(std::lround(static_cast<double>(width) * maximum / height)));
        height = maximum;
    }
    return true;
}

uint32_t ScaledSide(uint32_t side, float scale) {
    // Fractions are dropped, not rounded: 101 at 0.5 gives 50.
    double scaled = std::trunc(static_cast<double>(side) * scale);
    if (!(scaled >= 1)) return 1; // also a NaN scale
    // Far beyond any texture: keep the conversion defined; the maximum check shrinks it later.
    return static_cast<uint32_t>(std::min(scaled, 1.0e9));
}

bool EncodeForFileName(const PixelBuffer& pixels, const std::string& name, std::vector<uint8_t>& out) {
    std::string ext;
    if (size_t dot = name.rfind('.'); dot != std::string::npos) ext = name.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Any extension other than png, or none at all, is written as JPEG.
    return ext == "png" ? EncodePng(pixels, out) : EncodeJpeg(pixels, 95, out);
}

bool DecodeStillImage(const std::vector<uint8_t>& bytes, PixelBuffer& out, std::string& error) {
    DecodeResult r;
    // The format is judged from the data rather than a file name, with JPEG tried when neither
    // signature matches.
    if (IsGifData(bytes.data(), bytes.size())) {
        // The decoder calls back per frame, and only the first is kept because out is no longer
        // empty afterwards. out must therefore be empty on entry.
        r = DecodeGif(bytes.data(), bytes.size(), [&](const PixelBuffer& canvas, float) {
            if (out.Empty()) out = canvas;
        });
    } else if (IsPngData(bytes.data(), bytes.size())) {
        r = DecodePng(bytes.data(), bytes.size(), out);
    } else {
        r = DecodeJpeg(bytes.data(), bytes.size(), out);
    }
    error = r.error;
    return r.ok && !out.Empty();
}

std::string PathWithoutExtension(const std::string& path) {
    size_t dot = path.rfind('.'), slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "a.b/pic" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

bool WriteFileBytes(const std::string& absolutePath, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(absolutePath.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data and can fail by itself, so its result counts too. fclose
    // stands first in the test so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace orbix

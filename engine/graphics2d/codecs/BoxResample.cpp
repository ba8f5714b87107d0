/*
 * Resizes an image in two passes, first along the rows into a buffer of the new width, then down
 * the columns to the new height. Both use ResampleLines, which sees just strides and so does not
 * know which direction it works in.
 */
#include "graphics2d/codecs/BoxResample.h"

#include <cmath>

namespace orbix {
namespace {

// Resamples `count` lines of `srcLen` pixels (consecutive pixels `pixelStride` bytes apart,
// lines `lineStride` apart) into lines of `dstLen` pixels.
void ResampleLines(const uint8_t* src, uint8_t* dst, uint32_t count, uint32_t srcLen, uint32_t dstLen,
                   size_t srcPixelStride, size_t srcLineStride, size_t dstPixelStride, size_t dstLineStride) {
    // Source distance per output pixel, in 1/1024 pixels: 4 pixels to 2 gives 2048.
    const float step = static_cast<float>(srcLen) * 1024.0f / static_cast<float>(dstLen);
    const int64_t last = static_cast<int64_t>(srcLen) * 1024 - 1;
    for (uint32_t line = 0; line < count; ++line) {
        const uint8_t* in = src + line * srcLineStride;
        uint8_t* out = dst + line * dstLineStride;
        for (uint32_t j = 0; j < dstLen; ++j) {
            int64_t start = static_cast<int64_t>(std::floor(j * step));
            // When enlarging, the window stays one source pixel wide, so neighbours blend. For 2
            // to 4, output 1 covers 512 to 1536, half of each pixel.
            int64_t end = srcLen < dstLen ? start + 1024 : static_cast<int64_t>(std::floor((j + 1) * step));
            // Keeps the last index inside the line: with 4 pixels, an end of 4096 would select
            // pixel 4, while 4095 selects pixel 3.
            if (end > last) end = last;
            if (start > end) start = end;
            int64_t first = start >> 10, final = end >> 10;
            uint64_t colour[3] = {0, 0, 0}, colourWeight = 0, alpha = 0, weight = 0;
            for (int64_t p = first; p <= final; ++p) {
                uint64_t w = first == final ? 1024
                             : p == first   ? 1024 - (start & 1023)
                             : p == final   ? (end & 1023)
                                            : 1024;
                const uint8_t* px = in + p * srcPixelStride;
                alpha += px[3] * w;
                weight += w;
                if (px[3] != 0) {
                    // Weighting by alpha as well lets a faint pixel tint the result less than an
                    // opaque one.
                    uint64_t cw = w * px[3];
                    for (int c = 0; c < 3; ++c)
                        colour[c] += px[c] * cw;
                    colourWeight += cw;
                }
            }
            uint8_t* o = out + j * dstPixelStride;
            for (int c = 0; c < 3; ++c)
                o[c] = colourWeight ? static_cast<uint8_t>(colour[c] / colourWeight) : 0;
            o[3] = weight ? static_cast<uint8_t>(alpha / weight) : 0;
        }
    }
}

} // namespace

PixelBuffer BoxResample(const PixelBuffer& source, uint32_t width, uint32_t height) {
    PixelBuffer result;
    if (source.Empty() || width == 0 || height == 0) return result;
    PixelBuffer middle;
    middle.Allocate(width, source.height);
    ResampleLines(source.rgba.data(), middle.rgba.data(), source.height, source.width, width, 4,
                  static_cast<size_t>(source.width) * 4, 4, static_cast<size_t>(width) * 4);
    result.Allocate(width, height);
    // Pixel and line strides are swapped here, which turns each column into a line.
    ResampleLines(middle.rgba.data(), result.rgba.data(), width, source.height, height,
                  static_cast<size_t>(width) * 4, 4, static_cast<size_t>(width) * 4, 4);
    return result;
}

} // namespace orbix

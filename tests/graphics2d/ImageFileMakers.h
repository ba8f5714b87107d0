#pragma once
// Writers for the test pictures: PNG, JPEG and GIF files made with the libraries' own
// encoders, so every decoder path is fed by an independent producer.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix::test {

struct PngFileDesc {
    int width = 0, height = 0;
    int colorType = 6; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples = {}; // packed rows exactly as libpng expects them (big-endian 16-bit)
    std::vector<uint8_t> palette = {}; // RGB triples for colour type 3
    std::vector<uint8_t> paletteAlpha = {};
};
std::vector<uint8_t> MakePng(const PngFileDesc& desc);

enum class JpegKind { kBaseline, kProgressive, kGrey, kCmyk };
// `samples` holds 3 (RGB), 1 (grey) or 4 (CMYK, Adobe inverted) bytes per pixel.
std::vector<uint8_t> MakeJpeg(JpegKind kind, int width, int height, const std::vector<uint8_t>& samples);

struct GifFrameSpec {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;
    int delay = 10;
    int disposal = 0;
    int transparentIndex = -1;
    bool interlaced = false;
};
// Palette: RGB triples (size a power of two); background colour index 0.
std::vector<uint8_t> MakeGif(int width, int height, const std::vector<uint8_t>& palette,
                             const std::vector<GifFrameSpec>& frames, int backgroundIndex = 0);

// Rewrites a PNG chunk's CRC after its data were patched.
void FixPngChunkCrc(std::vector<uint8_t>& png, size_t chunkStart);

} // namespace orbix::test

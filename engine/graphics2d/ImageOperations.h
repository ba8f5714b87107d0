#pragma once
// Pixel work behind the image operations: rectangles, channel copies, colour keys, clear-colour
// removal, size fitting, and encoding a picture into the file format its name asks for.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix {

// Undoes the blend of partly transparent pixels over the clear colour (components 0..1).
void RemoveClearColour(PixelBuffer& pixels, const float clear[3]);

// The rectangle (x, y, width, height) of `source`; the caller checks it lies inside.
PixelBuffer CopyRect(const PixelBuffer& source, uint32_t x, uint32_t y, uint32_t width, uint32_t height);

struct PixelRect {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width == 0 || height == 0; }
};

// Copies channel `srcChannel` (0 = R .. 3 = A) of `source`, placed at (x, y) in `dest`, into
// channel `destChannel` of `dest` where the two overlap; returns the overlap in `dest`.
PixelRect CopyChannel(PixelBuffer& dest, const PixelBuffer& source, int destChannel, int srcChannel, int x,
                      int y);

// Alpha 0 where RGB equals the colour, 255 everywhere else.
void KeyTransparentColour(PixelBuffer& pixels, uint8_t r, uint8_t g, uint8_t b);

// Shrinks a size whose larger side exceeds `maximum` so that side equals it, keeping the aspect.
// True when it had to shrink.
bool FitWithinMaximum(uint32_t& width, uint32_t& height, uint32_t maximum);

// A side scaled by `scale`, truncated, at least 1.
uint32_t ScaledSide(uint32_t side, float scale);

// PNG when the name's extension is "png" in any letter case, else JPEG of quality 95.
bool EncodeForFileName(const PixelBuffer& pixels, const std::string& name, std::vector<uint8_t>& out);

// Decodes PNG, JPEG or (its first frame) GIF bytes, choosing by content; false with `error` set.
bool DecodeStillImage(const std::vector<uint8_t>& bytes, PixelBuffer& out, std::string& error);

// The path without the extension of its last component.
std::string PathWithoutExtension(const std::string& path);

// Writes bytes to an absolute path; false when the file cannot be written whole.
bool WriteFileBytes(const std::string& absolutePath, const std::vector<uint8_t>& bytes);

} // namespace orbix

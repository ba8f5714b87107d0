#pragma once
// Images made in memory for the 2D tests and entered in the image registry.
#include <array>
#include <cstdint>
#include <vector>

#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix::test {

// Columns of solid colours, each `cellWidth` × `height`.
PixelBuffer ColourStrip(const std::vector<std::array<uint8_t, 4>>& colours, uint32_t cellWidth,
                        uint32_t height);
// Registers pixels as an image under `id` (settings from the current image defaults).
uint32_t AddImage(uint32_t id, PixelBuffer pixels);

} // namespace orbix::test

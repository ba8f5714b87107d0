#pragma once
// Separable box-filter resampling in 10-bit fixed point. Colour is averaged only over pixels
// that are not fully transparent, so transparent edges do not darken the result.
#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix {

PixelBuffer BoxResample(const PixelBuffer& source, uint32_t width, uint32_t height);

} // namespace orbix

#pragma once
// GIF decoding frame by frame through giflib: each frame is composed onto a canvas of the
// logical screen size and handed over whole, with its delay.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix {

bool IsGifData(const uint8_t* data, size_t size);

using GifFrameSink = std::function<void(const PixelBuffer& canvas, float delaySeconds)>;

// error "Failed to load gif image" when the data cannot be opened as a GIF, "Failed to parse
// gif image" when no frame was found. Frames decoded before a mid-file error are kept, and so
// are the first 4096 frames, or as many as fit 256 Mi pixels of canvas in all, of a longer file.
DecodeResult DecodeGif(const uint8_t* data, size_t size, const GifFrameSink& sink);

} // namespace orbix

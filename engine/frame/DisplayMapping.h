#pragma once
// The virtual 2D canvas shown letterboxed in the window: virtual resolution, display aspect,
// device size, scissor and the clear and border colours.
#include <cstdint>

#include <orbix/Window.h>

namespace orbix {

// A rectangle of surface pixels, rows counted from the bottom; all zero is no rectangle.
struct PixelRect {
    uint16_t x = 0, y = 0, width = 0, height = 0;
};

// The default scissor the canvas mapping last gave the renderer: the user scissor, the canvas,
// or none.
PixelRect DefaultScissor();

// Recomputes bars, offsets, the scissor, the viewport and the 2D projection from the virtual
// resolution, the display aspect and the surface size.
void RecomputeDisplayMapping();
// Stores the 2D projection of the current display state: the canvas plus its bars, y down.
void Store2DProjection(bool clipYDown);

} // namespace orbix

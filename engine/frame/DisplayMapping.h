#pragma once
// The virtual 2D canvas shown letterboxed in the window: virtual resolution, display aspect,
// device size, scissor and the clear and border colours.
#include <orbix/Window.h>

namespace orbix {

// Recomputes bars, offsets, the scissor, the viewport and the 2D projection from the virtual
// resolution, the display aspect and the surface size.
void RecomputeDisplayMapping();
// Stores the 2D projection of the current display state: the canvas plus its bars, y down.
void Store2DProjection(bool clipYDown);

} // namespace orbix

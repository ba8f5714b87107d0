#pragma once
// Drawing one image over the whole of a render image through the renderer, then putting the
// screen back as the render target with its viewport and the 2D projection.
namespace orbix {

class Image;

// False when the render image cannot be drawn into.
bool DrawImageInto(Image& source, Image& target);

} // namespace orbix

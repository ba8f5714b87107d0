#pragma once
// Filter settings on an image the engine already holds (the image commands work by ID).
// A sub-image refuses them with the same report as SetImageMinFilter and SetImageMagFilter.
namespace orbix {

class Image;

void ApplyMinFilter(Image& image, int mode);
void ApplyMagFilter(Image& image, int mode);

} // namespace orbix

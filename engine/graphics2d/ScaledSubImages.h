#pragma once
// The named rectangles of an image file read again for a scaled copy of it: numbers read as
// base-10 integers (so fractions are dropped before scaling), then scaled.
#include <string>
#include <vector>

#include "graphics2d/SubImageFiles.h"

namespace orbix {

struct SubImageEntry;

// Rectangles from the image's sub-image file, else its atlas, each scaled by (sx, sy).
// False when neither file exists (or the atlas is not understood).
bool ReadScaledSubImages(const std::string& imagePath, float sx, float sy, std::vector<SubImageRect>& out);

// Entries for an image's own list (newest first), clamped inside a texture of tw × th.
std::vector<SubImageEntry> ClampedSubImageEntries(const std::vector<SubImageRect>& rects, float tw, float th);

} // namespace orbix

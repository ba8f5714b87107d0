#pragma once
#include <string>
#include <vector>

#include "Image.h"

namespace orbix::mediagen {

// One labelled picture on the review sheet.
struct SheetEntry {
    std::string label;
    Image picture;
};

// The picture repeated 2 x 2, to show that it tiles.
Image Tiled2x2(const Image& picture);

// Lays the entries out in a grid of thumbnails over a checkerboard (so alpha shows).
Image MakeContactSheet(const std::vector<SheetEntry>& entries);

} // namespace orbix::mediagen

#pragma once
// The two text formats that name rectangles of an image: the "name:x:y:w:h" sub-image list
// and the single-page ".atlas" file.
#include <string>
#include <vector>

namespace orbix {

struct SubImageRect {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
};

enum class NumberStyle { kDecimalFraction, kIntegerOnly };

// Lines with other than four colons, or with an over-long name (1023) or number (29), are skipped.
std::vector<SubImageRect> ParseSubImageText(const std::string& text, NumberStyle style);

struct AtlasParse {
    std::vector<SubImageRect> rects;
    bool unrecognised = false; // no "repeat: " header line
    bool multiplePages = false;
};
AtlasParse ParseAtlasText(const std::string& text, NumberStyle style);

// The sub-image file and atlas file names that belong to an image path.
std::string SubImageFileFor(const std::string& imagePath);
std::string AtlasFileFor(const std::string& imagePath);

} // namespace orbix

#pragma once
#include <string>

#include "Image.h"

namespace orbix::mediagen {

struct TextStyle {
    std::string ttfPath;
    int pixelSize = 32;
    Color colour{1, 1, 1, 1};
    float embolden = 0.0f;
    int tracking = 0; // extra pixels between letters
};

// Width in pixels of an ASCII string set in the style.
int MeasureText(const std::string& text, const TextStyle& style);
// Draws an ASCII string centred on centreX with its baseline at baselineY.
void DrawTextCentred(Image& target, const std::string& text, const TextStyle& style, int centreX,
                     int baselineY);

} // namespace orbix::mediagen

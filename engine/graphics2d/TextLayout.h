#pragma once
// Line breaking and placement of a bitmap text's characters: alignment, spacing, line
// spacing and wrapping by width or by character count. Pure arithmetic on the widths.
#include <cstdint>
#include <vector>

namespace orbix {

struct TextLayoutInput {
    std::vector<uint32_t> codes; // character codes (10 = newline, 32 = space)
    std::vector<float> widths;   // advance width of each character, same length as codes
    float x = 0, y = 0;          // origin
    float size = 4;              // line height
    float spacing = 0;           // extra advance after each character
    float lineSpacing = 0;       // extra gap between lines
    float maxWidth = 0;          // > 0 wrap by width, < 0 wrap after that many characters
    int alignment = 0;           // 0 left, 1 centre, 2 right
};

struct TextLayoutResult {
    std::vector<float> left, top; // top-left of each character
    float totalWidth = 0;
    float totalHeight = 0;
    int lineCount = 1;
};

TextLayoutResult LayoutText(const TextLayoutInput& in);

} // namespace orbix

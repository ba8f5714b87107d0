// Line breaking and placement on fixed widths (every character 10 wide unless a case says).
#include <gtest/gtest.h>

#include <string>

#include "graphics2d/TextLayout.h"

namespace orbix {
namespace {

// Builds a layout input with one code and one width for each byte of the text. Reading bytes as
// unsigned char keeps values above 127 from turning negative and being taken for control
// characters.
TextLayoutInput Input(const std::string& text, float width = 10) {
    TextLayoutInput in;
    for (unsigned char c : text) {
        in.codes.push_back(c);
        in.widths.push_back(c < 32 ? 0.00001f : width);
    }
    in.size = 20;
    return in;
}

// In maxWidth a positive value is a width limit, 0 turns wrapping off and a negative value wraps
// by character count. Alignment is 0 for left, 1 for centred and 2 for right.
struct LayoutCase {
    const char* name;
    std::string text;
    float x, spacing, lineSpacing, maxWidth;
    int alignment;
    // Both lists need the same length, since one index walks them. Left empty, they skip the
    // position checks and only the totals are compared.
    std::vector<float> left, top; // expected for every character
    float totalWidth, totalHeight;
    int lines;
};

TEST(TextLayout, EdgeCases) {
    const float n = 0.00001f; // width of a control character
    // A line's width leaves out the spacing after its last character: 15 × 10 + 14 × 2 = 178.
    // Height counts the rows that hold characters, n × 20 + (n - 1) × line spacing, so two rows
    // with spacing 5 give 45 and an empty string gives -5, although its line count is 1.
    std::vector<LayoutCase> cases = {
        {"left single line", "AB", 100, 0, 0, 0, 0, {100, 110}, {0, 0}, 20, 20, 1},
        {"centred", "READY TO START!", 960, 2, 0, 0, 1, {}, {}, 15 * 10 + 14 * 2, 20, 1},
        {"right", "ABC", 100, 0, 0, 0, 2, {70, 80, 90}, {0, 0, 0}, 30, 20, 1},
        {"negative spacing overlaps", "ABC", 0, -5, 0, 0, 0, {0, 5, 10}, {0, 0, 0}, 20, 20, 1},
        {"advance sum not positive keeps the sum", "AB", 0, -10, 0, 0, 0, {0, 0}, {0, 0}, 0, 20, 1},
        {"newline starts a line", "A\nB", 0, 0, 0, 0, 0, {0, 10, 0}, {0, 0, 20}, 10 + n, 40, 2},
        {"line spacing", "A\nB", 0, 0, 5, 0, 0, {0, 10, 0}, {0, 0, 25}, 10 + n, 45, 2},
        {"trailing newline adds no line", "A\n", 0, 0, 5, 0, 0, {0, 10}, {0, 0}, 10 + n, 20, 2},
        {"empty string", "", 0, 0, 5, 0, 0, {}, {}, 0, -5, 1},
        {"width wrap after the last space",
         "AB CD",
         0,
         0,
         0,
         35,
         0,
         {0, 10, 20, 0, 10},
         {0, 0, 0, 20, 20},
         30,
         40,
         2},
        {"long word breaks before the overflow",
         "ABCDE",
         0,
         0,
         0,
         25,
         0,
         {0, 10, 0, 10, 0},
         {0, 0, 20, 20, 40},
         20,
         60,
         3},
        {"count wrap breaks once a line passes the count",
         "ABCDE",
         0,
         0,
         0,
         -2,
         0,
         {0, 10, 20, 30, 0},
         {0, 0, 0, 0, 20},
         40,
         40,
         2},
        {"centred line broken at a space ignores the space",
         "AB CD",
         100,
         0,
         0,
         35,
         1,
         {100 - 15 + 5, 110 - 15 + 5, 120 - 15 + 5, 90, 100},
         {0, 0, 0, 20, 20},
         30,
         40,
         2},
        {"right line broken at a newline",
         "AB\nC",
         100,
         0,
         0,
         0,
         2,
         {80, 90, 100, 90},
         {0, 0, 0, 20},
         20 + n,
         40,
         2},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutInput in = Input(c.text);
        in.x = c.x;
        in.spacing = c.spacing;
        in.lineSpacing = c.lineSpacing;
        in.maxWidth = c.maxWidth;
        in.alignment = c.alignment;
        TextLayoutResult r = LayoutText(in);
        // The tolerance is wider than the 0.00001 of a control character, so that width cannot
        // decide a check.
        EXPECT_NEAR(r.totalWidth, c.totalWidth, 1e-3);
        EXPECT_NEAR(r.totalHeight, c.totalHeight, 1e-3);
        EXPECT_EQ(r.lineCount, c.lines);
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_NEAR(r.left[i], c.left[i], 1e-3) << "left of " << i;
            EXPECT_NEAR(r.top[i], c.top[i], 1e-3) << "top of " << i;
        }
    }
}

TEST(TextLayout, CentredTitleStartsHalfItsWidthLeftOfTheOrigin) {
    TextLayoutInput in = Input("READY TO START!", 37.5f);
    in.x = 960;
    in.spacing = 3;
    in.alignment = 1;
    TextLayoutResult r = LayoutText(in);
    // 562.5 + 42 = 604.5, so the first letter starts at 960 - 302.25 = 657.75. Each further letter
    // advances by 37.5 + 3 = 40.5.
    float total = 15 * 37.5f + 14 * 3;
    EXPECT_FLOAT_EQ(r.totalWidth, total);
    EXPECT_FLOAT_EQ(r.left[0], 960 - total / 2);
    EXPECT_FLOAT_EQ(r.left[14], 960 - total / 2 + 14 * 40.5f);
}

} // namespace
} // namespace orbix

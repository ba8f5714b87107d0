/*
 * Breaks a run of characters into lines and gives each character a top-left position. LayoutText
 * scans the characters, stepping back to the last space when a line overflows, and hands each
 * finished line to LinePlacer, which measures it, shifts it for the alignment and writes into the
 * shared result. A line must be placed before `top` moves on to the next one.
 */
#include "graphics2d/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace orbix {
namespace {

constexpr uint32_t kNewline = 10;
constexpr uint32_t kSpace = 32;

struct LinePlacer {
    const TextLayoutInput& in;
    TextLayoutResult& out;
    float top;

    // Places characters first..last on the line at `top`; `breakChar` is the index of the
    // character the line broke at (-1 for the last line).
    void Place(size_t first, size_t last, long breakChar) {
        float sum = 0;
        for (size_t k = first; k <= last; ++k)
            sum += in.widths[k] + in.spacing;
        float width = sum > 0 ? sum - in.spacing : sum;
        out.totalWidth = std::max(out.totalWidth, width);
        float extra = 0;
        // The break character's advance is handed back so that the visible text lines up.
        // Right-aligned widths 10, 10 and a space of 4 with spacing 2 give width 28 and extra 6,
        // so the line starts 22 left of the origin.
        if (breakChar >= 0) {
            uint32_t code = in.codes[breakChar];
            if (code == kSpace || code == kNewline) extra = in.widths[breakChar] + in.spacing;
        }
        float x = in.x;
        if (in.alignment == 1) x = in.x - width / 2 + extra / 2;
        if (in.alignment == 2) x = in.x - width + extra;
        for (size_t k = first; k <= last; ++k) {
            out.left[k] = x;
            out.top[k] = top;
            x += in.widths[k] + in.spacing;
        }
    }
};

} // namespace

TextLayoutResult LayoutText(const TextLayoutInput& in) {
    TextLayoutResult out;
    const size_t n = std::min(in.codes.size(), in.widths.size());
    out.left.assign(n, in.x);
    out.top.assign(n, in.y);
    LinePlacer placer{in, out, in.y};
    const float m = in.maxWidth;
    size_t lineStart = 0;
    long lastSpace = -1;
    float running = n > 0 ? in.widths[0] : 0;
    for (size_t i = 0; i < n; ++i) {
        if (in.codes[i] == kSpace) lastSpace = static_cast<long>(i);
        // Looks one character ahead, so a line ends before the character that would overflow:
        // widths of 10 under a limit of 25 break after the second.
        if (i + 1 < n) running += in.widths[i + 1] + in.spacing;
        bool newline = in.codes[i] == kNewline;
        bool widthBreak =
            (m > 0 && running > m) || (m < 0 && static_cast<float>(i - lineStart) > std::fabs(m));
        if (!newline && !widthBreak) continue;
        size_t breakAt = i;
        if (!newline && lastSpace > static_cast<long>(lineStart)) breakAt = static_cast<size_t>(lastSpace);
        placer.Place(lineStart, breakAt, static_cast<long>(breakAt));
        placer.top += in.size + in.lineSpacing;
        ++out.lineCount;
        lineStart = breakAt + 1;
        // Characters after the space are scanned again as part of the new line.
        i = breakAt;
        lastSpace = -1;
        running = lineStart < n ? in.widths[lineStart] : 0;
    }
    if (lineStart < n) {
        placer.Place(lineStart, n - 1, -1);
        out.totalHeight = placer.top - in.y + in.size;
    } else {
        // After a break on the last character `top` is already one line further, so the gap comes
        // off: size 4 and gap 1 give 5 - 1 = 4.
        out.totalHeight = placer.top - in.y - in.lineSpacing;
    }
    return out;
}

} // namespace orbix

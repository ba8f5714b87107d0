#include "FontGrid.h"

#include <algorithm>
#include <cmath>

#include "FreeTypeFace.h"

namespace orbix::mediagen {

namespace {
constexpr int kColumns = 16;

// Windows-1252 places these characters at 128-159; the five holes stay empty.
constexpr unsigned kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Pixel size and baseline at which the ink of every glyph of the grid fits inside the
// cell's margin, with the tallest and deepest glyphs centred vertically.
struct Fit {
    int pixelSize = 4;
    int baseline = 0;
};

Fit FitGlyphs(Face& face, const GridFontStyle& style, unsigned firstCode, int count) {
    const int innerW = style.cellWidth - 2 * style.margin;
    const int innerH = style.cellHeight - 2 * style.margin;
    int size = static_cast<int>(innerH / (face.AscenderEm() + face.DescenderEm())) + 2;
    for (; size > 4; --size) {
        int widest = 0, above = 0, below = 0;
        for (int i = 0; i < count; ++i) {
            unsigned cp = CellCodePoint(firstCode + i);
            if (!cp || !face.Render(cp, size, style.embolden)) continue;
            const FT_GlyphSlot slot = face.Slot();
            widest = std::max(widest, static_cast<int>(slot->bitmap.width));
            above = std::max(above, slot->bitmap_top);
            below = std::max(below, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
        }
        if (widest <= innerW && above + below <= innerH)
            return {size, style.margin + above + (innerH - above - below) / 2};
    }
    return {4, style.cellHeight / 2};
}
} // namespace

std::string DejaVuPath(const std::string& fileName) {
    return "/usr/share/fonts/truetype/dejavu/" + fileName;
}

unsigned CellCodePoint(unsigned code) {
    if (code >= 128 && code < 160) return kCp1252High[code - 128];
    if (code < 32 || code == 127) return 0;
    return code;
}

Image MakeGridFont(const GridFontStyle& style, unsigned firstCode, int rows) {
    Face face(style.ttfPath);
    int count = kColumns * rows;
    const Fit fit = FitGlyphs(face, style, firstCode, count);
    // Transparent white, so filtering at glyph edges never darkens the letters.
    Image out(kColumns * style.cellWidth, rows * style.cellHeight, {1, 1, 1, 0});
    for (int i = 0; i < count; ++i) {
        unsigned cp = CellCodePoint(firstCode + i);
        if (!cp || !face.Render(cp, fit.pixelSize, style.embolden)) continue;
        const FT_Bitmap& bm = face.Slot()->bitmap;
        int cellX = (i % kColumns) * style.cellWidth;
        int cellY = (i / kColumns) * style.cellHeight;
        // Centre the ink horizontally; stand it on the shared baseline.
        int left = (style.cellWidth - static_cast<int>(bm.width)) / 2;
        int top = fit.baseline - face.Slot()->bitmap_top;
        for (unsigned by = 0; by < bm.rows; ++by) {
            for (unsigned bx = 0; bx < bm.width; ++bx) {
                int x = left + static_cast<int>(bx);
                int y = top + static_cast<int>(by);
                // The fit keeps the ink inside the margin; clipping only guards against a face
                // whose hinting differs by a pixel.
                if (x < style.margin || y < style.margin || x >= style.cellWidth - style.margin ||
                    y >= style.cellHeight - style.margin)
                    continue;
                uint8_t coverage = bm.buffer[by * bm.pitch + bx];
                uint8_t* p = out.At(cellX + x, cellY + y);
                p[0] = p[1] = p[2] = 255;
                p[3] = coverage;
            }
        }
    }
    return out;
}

Image MakeBuiltinAsciiFont() {
    return MakeGridFont({DejaVuPath("DejaVuSansMono.ttf"), 32, 48, 2, 0.0f}, 32, 6);
}

Image MakeBuiltinAsciiExtFont() {
    return MakeGridFont({DejaVuPath("DejaVuSansMono.ttf"), 32, 48, 2, 0.0f}, 128, 8);
}

// Cells two thirds as wide as tall: the longest announcement ("STAGE 5 - BONUS ROUND!" at
// size 120) then fits the 1920-unit canvas.
Image MakeCleanGameFont() {
    return MakeGridFont({DejaVuPath("DejaVuSans.ttf"), 64, 96, 3, 0.0f}, 32, 6);
}

Image MakeHeavyGameFont() {
    return MakeGridFont({DejaVuPath("DejaVuSans-Bold.ttf"), 80, 96, 3, 0.04f}, 32, 6);
}

} // namespace orbix::mediagen

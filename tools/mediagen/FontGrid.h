#pragma once
#include <string>

#include "Image.h"

namespace orbix::mediagen {

// A fixed-grid bitmap font: 16 columns, one cell per character code.
struct GridFontStyle {
    std::string ttfPath;
    int cellWidth = 40;
    int cellHeight = 64;
    int margin = 2;        // empty pixels kept on every side of a cell
    float embolden = 0.0f; // extra stroke width as a fraction of the em size
};

// The faces the fonts are rasterised from (Debian's fonts-dejavu-core).
std::string DejaVuPath(const std::string& fileName);

// Unicode code point shown for a cell code; 128-159 follow Windows-1252, 0 = no glyph.
unsigned CellCodePoint(unsigned code);

// White glyphs whose alpha is the coverage, on a transparent background; each glyph is
// scaled and clipped so that it stays inside its cell's margin. Throws on a missing face.
Image MakeGridFont(const GridFontStyle& style, unsigned firstCode, int rows);

// The engine's built-in "ascii.png" (16 x 6, codes 32-127) and "asciiExt.png" (16 x 8, 128-255).
Image MakeBuiltinAsciiFont();
Image MakeBuiltinAsciiExtFont();
// The game's clean and heavy display faces (16 x 6 grids).
Image MakeCleanGameFont();
Image MakeHeavyGameFont();

} // namespace orbix::mediagen

// The bitmap fonts are read as fixed grids (16 columns, one cell per character), so
// every glyph must keep inside its own cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaReader.h"
#include "assets/BuiltinFontImages.h"

namespace {

using mediatest::Picture;

struct FontCase {
    const char* name;
    std::vector<uint8_t> (*bytes)();
    int rows;
    unsigned firstCode;
};

std::vector<uint8_t> BuiltinAscii() {
    return {orbix::kBuiltinAsciiPng, orbix::kBuiltinAsciiPng + orbix::kBuiltinAsciiPngSize};
}
std::vector<uint8_t> BuiltinAsciiExt() {
    return {orbix::kBuiltinAsciiExtPng, orbix::kBuiltinAsciiExtPng + orbix::kBuiltinAsciiExtPngSize};
}
std::vector<uint8_t> GameWhite() {
    return mediatest::ReadFileBytes(mediatest::MediaPath("fonts/zorl-font-white.png"));
}
std::vector<uint8_t> GameSolid() {
    return mediatest::ReadFileBytes(mediatest::MediaPath("fonts/zorl-font-solid.png"));
}

const FontCase kFonts[] = {
    {"BuiltinAscii", BuiltinAscii, 6, 32},
    {"BuiltinAsciiExt", BuiltinAsciiExt, 8, 128},
    {"GameWhite", GameWhite, 6, 32},
    {"GameSolid", GameSolid, 6, 32},
};

struct CellInk {
    int inked = 0;    // pixels with alpha above 0
    int strong = 0;   // pixels with alpha above 128
    int onBorder = 0; // inked pixels on the cell's outermost ring
    int notWhite = 0; // inked pixels whose colour is not white
};

CellInk Inspect(const Picture& font, int rows, unsigned cell) {
    int cw = font.width / 16, ch = font.height / rows;
    int x0 = static_cast<int>(cell % 16) * cw, y0 = static_cast<int>(cell / 16) * ch;
    CellInk ink;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            const uint8_t* p = font.At(x0 + x, y0 + y);
            if (p[3] == 0) continue;
            ++ink.inked;
            if (p[3] > 128) ++ink.strong;
            if (x == 0 || y == 0 || x == cw - 1 || y == ch - 1) ++ink.onBorder;
            if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++ink.notWhite;
        }
    }
    return ink;
}

class FontGrids : public ::testing::TestWithParam<FontCase> {
  protected:
    Picture font = mediatest::DecodePng(GetParam().bytes());
};

TEST_P(FontGrids, GridDividesEvenly) {
    ASSERT_GT(font.width, 0) << "not a PNG";
    EXPECT_EQ(font.width % 16, 0);
    EXPECT_EQ(font.height % GetParam().rows, 0);
    EXPECT_GE(font.height / GetParam().rows, 16) << "cells big enough to read";
}

TEST_P(FontGrids, EveryGlyphStaysInsideItsCellAndIsWhite) {
    ASSERT_GT(font.width, 0);
    for (unsigned cell = 0; cell < 16u * GetParam().rows; ++cell) {
        CellInk ink = Inspect(font, GetParam().rows, cell);
        EXPECT_EQ(ink.onBorder, 0) << "character " << GetParam().firstCode + cell << " touches its cell edge";
        EXPECT_EQ(ink.notWhite, 0) << "character " << GetParam().firstCode + cell << " is not white";
    }
}

TEST_P(FontGrids, PrintableCharactersHaveInkAndSpaceHasNone) {
    ASSERT_GT(font.width, 0);
    const FontCase& c = GetParam();
    // Visible characters of each grid: ASCII '!'..'~', or in the extended grid the
    // euro sign (128), the trade mark (153), Latin-1 letters and symbols (161-255).
    std::vector<unsigned> visible;
    if (c.firstCode == 32) {
        for (unsigned code = 33; code <= 126; ++code)
            visible.push_back(code);
        EXPECT_EQ(Inspect(font, c.rows, 0).inked, 0) << "space";
    } else {
        visible = {128, 153};
        for (unsigned code = 161; code <= 255; ++code)
            if (code != 173) visible.push_back(code); // the soft hyphen may be invisible
        EXPECT_EQ(Inspect(font, c.rows, 129 - 128).inked, 0) << "129 has no character";
    }
    for (unsigned code : visible)
        EXPECT_GT(Inspect(font, c.rows, code - c.firstCode).strong, 0) << "character " << code;
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontGrids, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AsciiFonts, DistinctLettersLookDistinct) {
    // A grid assigned to the wrong codes would swap these ink amounts.
    for (auto bytes : {BuiltinAscii, GameWhite, GameSolid}) {
        Picture font = mediatest::DecodePng(bytes());
        ASSERT_GT(font.width, 0);
        EXPECT_GT(Inspect(font, 6, 'O' - 32).inked, Inspect(font, 6, 'I' - 32).inked);
        EXPECT_GT(Inspect(font, 6, 'W' - 32).inked, Inspect(font, 6, '.' - 32).inked);
        EXPECT_GT(Inspect(font, 6, 'M' - 32).inked, Inspect(font, 6, '-' - 32).inked);
    }
}

TEST(GameFonts, HeavyFaceCarriesMoreInkThanTheCleanOne) {
    Picture white = mediatest::DecodePng(GameWhite());
    Picture solid = mediatest::DecodePng(GameSolid());
    ASSERT_GT(white.width, 0);
    ASSERT_GT(solid.width, 0);
    // The faces may use cells of different sizes, so compare ink per pixel of cell.
    double whiteInk = 0, solidInk = 0;
    for (unsigned cell = 'A' - 32; cell <= 'Z' - 32; ++cell) {
        whiteInk += Inspect(white, 6, cell).strong;
        solidInk += Inspect(solid, 6, cell).strong;
    }
    whiteInk /= static_cast<double>(white.width) * white.height;
    solidInk /= static_cast<double>(solid.width) * solid.height;
    EXPECT_GT(solidInk, whiteInk * 1.25);
}

} // namespace

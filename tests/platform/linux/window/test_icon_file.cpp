// Icon files: bitmap entries of every depth decode top row first with their transparency, the
// entry nearest the wanted size is chosen, PNG entries are handed back, damaged files refused.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/linux/window/IconFile.h"

namespace orbix::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low 16 bits with the low byte first, as icon files do: 0x0102 becomes 02 01. Higher
// bits are dropped, and at + 1 must lie inside the vector.
void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
// Low half first, so the four bytes are little-endian as well. Negative values arrive already
// converted to their two's complement bits.
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// The member order matters, since the tests fill this by position. In palettes a is not used:
// BitmapEntry writes 0 for the fourth byte.
struct Rgba {
    uint8_t r, g, b, a;
};

// One bitmap entry: header, palette, colour rows (bottom row first) and the mask rows.
// `pixels` are palette indices for depths up to 8, else colours; `masked` marks mask bits.
Bytes BitmapEntry(int width, int height, int bits, const std::vector<Rgba>& palette,
                  const std::vector<uint32_t>& pixels, const std::vector<bool>& masked) {
    // Rows are padded to whole groups of 4 bytes. Two pixels at 24 bits are 48 bits, (48 + 31) /
    // 32 = 2 groups, so 8 bytes; their mask row of 2 bits still takes 4.
    const size_t colourRow = ((width * bits + 31) / 32) * 4, maskRow = ((width + 31) / 32) * 4;
    // The zero fill supplies the row padding, the clear mask bits and the header fields not set
    // below, compression among them. A 2x2 entry at 24 bits takes 40 + (8 + 4) * 2 = 64 bytes.
    Bytes b(40 + palette.size() * 4 + (colourRow + maskRow) * height, 0);
    Put32(b, 0, 40);
    Put32(b, 4, width);
    // An icon's bitmap header counts the colour rows and the mask rows together, hence twice the
    // height.
    Put32(b, 8, height * 2);
    Put16(b, 12, 1);
    Put16(b, 14, bits);
    Put32(b, 32, static_cast<uint32_t>(palette.size()));
    size_t at = 40;
    for (const Rgba& c : palette) {
        b[at++] = c.b, b[at++] = c.g, b[at++] = c.r, b[at++] = 0;
    }
    const size_t colourStart = at, maskStart = at + colourRow * height;
    for (int y = 0; y < height; ++y) {
        // Flips the row order: with height 2, y = 0 lands in stored row 1 and y = 1 in row 0. The
        // mask is flipped the same way, so both stay aligned.
        uint8_t* row = &b[colourStart + colourRow * (height - 1 - y)];
        uint8_t* mask = &b[maskStart + maskRow * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixels[y * width + x];
            if (bits <= 8) {
                const int bit = x * bits;
                // Indices fill each byte from its high bits. At depth 1, x = 1 shifts by 8 - 1 - 1
                // = 6; at depth 4, x = 1 shifts by 0 into the low half. Pixels share bytes, so the
                // value is OR-ed in, and it must fit in the depth.
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
            } else {
                uint8_t* p = row + x * (bits / 8);
                // Colours are given as 0xRRGGBB but stored blue first: 0x0A141E becomes 1E 14 0A.
                p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF, p[2] = (v >> 16) & 0xFF;
                if (bits == 32) p[3] = v >> 24;
            }
            // The leftmost pixel is the high bit of the mask byte, and a set bit means
            // transparent.
            if (masked[y * width + x]) mask[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return b;
}

// Lays out the 6-byte header, one 16-byte directory entry per image, then the images in the same
// order. The given size serves as both width and height, and is stored in one byte each.
Bytes IconFileOf(const std::vector<std::pair<int, Bytes>>& entries) {
    Bytes file(6 + 16 * entries.size(), 0);
    Put16(file, 2, 1);
    Put16(file, 4, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t e = 6 + 16 * i;
        file[e] = static_cast<uint8_t>(entries[i].first);
        file[e + 1] = static_cast<uint8_t>(entries[i].first);
        Put32(file, e + 8, static_cast<uint32_t>(entries[i].second.size()));
        // The offset is the file's size before this image is appended, so it must be written ahead
        // of the insert. With one entry it is 6 + 16 = 22.
        Put32(file, e + 12, static_cast<uint32_t>(file.size()));
        file.insert(file.end(), entries[i].second.begin(), entries[i].second.end());
    }
    return file;
}

Rgba PixelAt(const IconImage& icon, int x, int y) {
    // Rows are stored without padding at 4 bytes a pixel: (1,1) in a 2-wide icon starts at byte
    // 12. The position must lie inside the icon.
    const uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void ExpectPixel(const IconImage& icon, int x, int y, Rgba want) {
    const Rgba got = PixelAt(icon, x, y);
    EXPECT_EQ(got.r, want.r) << x << "," << y;
    EXPECT_EQ(got.g, want.g) << x << "," << y;
    EXPECT_EQ(got.b, want.b) << x << "," << y;
    EXPECT_EQ(got.a, want.a) << x << "," << y;
}

bool Decode(const Bytes& file, IconImage& icon, Bytes& png, int wanted = 16) {
    return DecodeIconFile(file.data(), file.size(), wanted, icon, png);
}

TEST(IconFile, ThirtyTwoBitEntryKeepsItsAlphaAndTopRowComesFirst) {
    // 0xAARRGGBB: top row red opaque, half-transparent green; bottom row blue, clear.
    const std::vector<uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000};
    IconImage icon;
    Bytes png;
    ASSERT_TRUE(
        Decode(IconFileOf({{2, BitmapEntry(2, 2, 32, {}, pixels, {false, false, false, true})}}), icon, png));
    // The size is asserted before any pixel is read, as PixelAt does no bounds check.
    ASSERT_EQ(icon.width, 2);
    ASSERT_EQ(icon.height, 2);
    EXPECT_TRUE(png.empty());
    ExpectPixel(icon, 0, 0, {255, 0, 0, 255});
    ExpectPixel(icon, 1, 0, {0, 255, 0, 128});
    ExpectPixel(icon, 0, 1, {0, 0, 255, 255});
    ExpectPixel(icon, 1, 1, {0, 0, 0, 0});
}

TEST(IconFile, EntriesWithoutAlphaTakeTransparencyFromTheMask) {
    const std::vector<bool> mask = {false, true, false, false};
    struct Case {
        int bits;
        std::vector<Rgba> palette;
        std::vector<uint32_t> pixels;
    };
    // The palette holds the same two colours as 0x0A141E and 0xC86432, so one set of expected
    // pixels fits every depth.
    const std::vector<Rgba> two = {{10, 20, 30, 0}, {200, 100, 50, 0}};
    const Case cases[] = {
        {24, {}, {0x0A141E, 0xC86432, 0xC86432, 0x0A141E}},
        {32, {}, {0x0A141E, 0xC86432, 0xC86432, 0x0A141E}}, // alpha bytes all zero: the mask decides
        {8, two, {0, 1, 1, 0}},
        {4, two, {0, 1, 1, 0}},
        {1, two, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        IconImage icon;
        Bytes png;
        ASSERT_TRUE(
            Decode(IconFileOf({{2, BitmapEntry(2, 2, c.bits, c.palette, c.pixels, mask)}}), icon, png));
        ExpectPixel(icon, 0, 0, {10, 20, 30, 255});
        // A masked pixel keeps its colour and loses only its alpha. The pixel below it has the
        // same colour but stays opaque, which would expose a mask read upside down.
        ExpectPixel(icon, 1, 0, {200, 100, 50, 0});
        ExpectPixel(icon, 0, 1, {200, 100, 50, 255});
        ExpectPixel(icon, 1, 1, {10, 20, 30, 255});
    }
}

TEST(IconFile, TheEntryNearestTheWantedSizeIsChosen) {
    auto square = [](int size) {
        return BitmapEntry(size, size, 24, {}, std::vector<uint32_t>(size * size, 0x112233),
                           std::vector<bool>(size * size, false));
    };
    // The 32-pixel entry comes first, so simply taking the first entry would fail the request for
    // 16.
    const Bytes file = IconFileOf({{32, square(32)}, {16, square(16)}, {48, square(48)}});
    IconImage icon;
    Bytes png;
    ASSERT_TRUE(Decode(file, icon, png, 16));
    EXPECT_EQ(icon.width, 16);
    ASSERT_TRUE(Decode(file, icon, png, 40));
    EXPECT_EQ(icon.width, 48); // 8 away from both 32 and 48: the larger wins
}

TEST(IconFile, PngEntryIsHandedBackUndecoded) {
    // The eight signature bytes are genuine, but what follows is no valid PNG. Success therefore
    // shows that the payload is recognised by its signature and passed on unread.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4};
    IconImage icon;
    Bytes payload;
    ASSERT_TRUE(Decode(IconFileOf({{16, png}}), icon, payload));
    EXPECT_EQ(payload, png);
    EXPECT_EQ(icon.width, 0);
}

TEST(IconFile, DamagedFilesAreRefused) {
    const Bytes good =
        IconFileOf({{2, BitmapEntry(2, 2, 24, {}, {1, 2, 3, 4}, {false, false, false, false})}});
    // Copies the good file and overwrites a single field, 32 bits if wide and 16 otherwise, so
    // each case has one fault only.
    auto with = [&](size_t at, uint32_t value, bool wide) {
        Bytes b = good;
        wide ? Put32(b, at, value) : Put16(b, at, value);
        return b;
    };
    const size_t entry = 22; // the bitmap header starts after the one directory entry
    // The intact file is 22 + 64 = 86 bytes. Forty directory entries alone would need 646, and
    // 0xFFFFFFFC is -4 as a signed height.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"not an icon (type 2 is a cursor)", with(2, 2, false)},
        {"no entries", with(4, 0, false)},
        {"more entries than the file holds", with(4, 40, false)},
        {"entry beyond the end", with(6 + 12, 1000000, true)},
        {"entry length beyond the end", with(6 + 8, 1000000, true)},
        {"truncated colour rows", Bytes(good.begin(), good.end() - 20)},
        {"absurd width", with(entry + 4, 0x7FFFFFFF, true)},
        {"negative height", with(entry + 8, 0xFFFFFFFC, true)},
        {"unknown depth", with(entry + 14, 7, false)},
        {"compressed", with(entry + 16, 1, true)},
        {"palette larger than the depth allows",
         [&] {
             Bytes b = IconFileOf({{2, BitmapEntry(2, 2, 1, {{0, 0, 0, 0}, {1, 1, 1, 0}}, {0, 1, 1, 0},
                                                   {false, false, false, false})}});
             // One bit per pixel can address two colours, so a count of 3 is out of range. The
             // entry offset still holds because this file also has a single directory entry.
             Put32(b, entry + 32, 3);
             return b;
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        IconImage icon;
        Bytes png;
        EXPECT_FALSE(Decode(bytes, icon, png));
        EXPECT_TRUE(icon.rgba.empty());
    }
    // Truncated at every length: refused or decoded, never read past the end (ASan watches).
    for (size_t length = 0; length < good.size(); ++length) {
        IconImage icon;
        Bytes png;
        // A fresh vector of just this length puts the cut at the end of the allocation, where a
        // read beyond it can be noticed.
        Bytes cut(good.begin(), good.begin() + length);
        if (Decode(cut, icon, png)) {
            // Whenever a shortened file still decodes, the result must be the full 2 * 2 * 4
            // bytes.
            EXPECT_EQ(icon.rgba.size(), 16u);
        }
    }
}

TEST(IconFile, SettingAnIconNeedsAWindowAndWholePixels) {
    IconImage icon{2, 2, Bytes(16, 255)};
    EXPECT_FALSE(SetGameWindowIcon(icon)); // no window in this program
    // 12 bytes are three pixels, one short of what 2x2 needs.
    icon.rgba.resize(12);
    EXPECT_FALSE(SetGameWindowIcon(icon));
}

} // namespace
} // namespace orbix::test

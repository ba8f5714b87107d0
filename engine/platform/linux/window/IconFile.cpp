/*
 * Parses an icon directory, picks one image and turns it into RGBA pixels, and separately hands
 * such pixels to SDL as the window icon. DecodeIconFile checks each directory entry against the
 * file size before ChooseEntry sees it, and DecodeBitmapEntry then reads only within the chosen
 * entry's bytes. For a PNG entry the result is true with an empty image, so callers must look at
 * pngPayload before using the pixels.
 */
#include "IconFile.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "Window.h"

namespace orbix {
namespace {

constexpr size_t kDirectoryHeader = 6;
constexpr size_t kDirectoryEntry = 16;
constexpr size_t kBitmapHeader = 40;
constexpr int kLargestIcon = 1024;

// Values are little-endian and put together byte by byte, so p needs no alignment.
uint32_t ReadU16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t ReadU32(const uint8_t* p) {
    return ReadU16(p) | (ReadU16(p + 2) << 16);
}

struct Entry {
    int size = 0; // width in pixels (0 in the file means 256)
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Rows of a device-independent bitmap are padded to four bytes.
size_t RowBytes(int width, int bitsPerPixel) {
    // At 1 bit per pixel, 17 pixels give (17 + 31) / 32 = 1 group, or 4 bytes, and 33 pixels give
    // 2 groups, or 8 bytes.
    return ((static_cast<size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// The leftmost pixel sits in the highest bits of a byte. At 4 bits per pixel, x = 3 starts at bit
// 12, so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the sample. The depth must divide
// 8, or a sample would straddle two bytes.
int SampleIndex(const uint8_t* row, int x, int bitsPerPixel) {
    const int bit = x * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - (bit % 8);
    return (row[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1);
}

// The entry whose size is nearest the wanted one, preferring the larger on a tie.
const Entry* ChooseEntry(const std::vector<Entry>& entries, int wantedSize) {
    const Entry* best = nullptr;
    for (const Entry& e : entries) {
        if (!best) {
            best = &e;
            continue;
        }
        const int distance = std::abs(e.size - wantedSize), bestDistance = std::abs(best->size - wantedSize);
        // With 32 wanted, 16 and 48 are equally far and 48 wins; among entries of the same size
        // the first one stays.
        if (distance < bestDistance || (distance == bestDistance && e.size > best->size)) best = &e;
    }
    return best;
}

// The entry holds a header, a palette of four-byte colours, the colour rows and then the mask
// rows. A failure part way can leave out half filled; DecodeIconFile clears it.
bool DecodeBitmapEntry(const uint8_t* data, size_t size, IconImage& out) {
    if (size < kBitmapHeader || ReadU32(data) < kBitmapHeader) return false;
    const int32_t width = static_cast<int32_t>(ReadU32(data + 4));
    // The stored height covers the colour rows and the transparency mask below them.
    const int32_t height = static_cast<int32_t>(ReadU32(data + 8)) / 2;
    const int bitsPerPixel = static_cast<int>(ReadU16(data + 14));
    const uint32_t compression = ReadU32(data + 16);
    if (width <= 0 || height <= 0 || width > kLargestIcon || height > kLargestIcon || compression != 0)
        return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return false;

    size_t paletteCount = 0;
    if (bitsPerPixel <= 8) {
        const uint32_t used = ReadU32(data + 32);
        // A count of 0 means the full palette, for example 16 colours at 4 bits.
        paletteCount = used ? used : (1u << bitsPerPixel);
        if (paletteCount > (1u << bitsPerPixel)) return false;
    }
    const size_t paletteStart = ReadU32(data);
    const size_t colourStart = paletteStart + paletteCount * 4;
    const size_t colourRow = RowBytes(width, bitsPerPixel);
    const size_t maskRow = RowBytes(width, 1);
    const size_t maskStart = colourStart + colourRow * height;
    // Once maskStart is known to be within size, the subtraction below cannot wrap around.
    if (paletteStart > size || colourStart > size || maskStart > size) return false;
    const bool hasMask = size - maskStart >= maskRow * height;
    // Only 32-bit pixels can carry their own alpha, so the other depths need the mask.
    if (!hasMask && bitsPerPixel != 32) return false;

    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Bitmaps store the bottom row first.
        const uint8_t* row = data + colourStart + colourRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
            const uint8_t* bgr = nullptr;
            if (bitsPerPixel <= 8) {
                const size_t index = static_cast<size_t>(SampleIndex(row, x, bitsPerPixel));
                // A short palette can leave some sample values without a colour, and reading on
                // would take pixel data for colours.
                if (index >= paletteCount) return false;
                bgr = data + paletteStart + index * 4;
            } else {
                bgr = row + static_cast<size_t>(x) * (bitsPerPixel / 8);
                if (bitsPerPixel == 32) px[3] = bgr[3];
                anyAlpha = anyAlpha || (bitsPerPixel == 32 && bgr[3] != 0);
            }
            // The file stores blue, green, red; the output wants red first.
            px[0] = bgr[2];
            px[1] = bgr[1];
            px[2] = bgr[0];
        }
    }
    // Old 32-bit icons leave alpha empty and rely on the mask, as every other depth does.
    if (bitsPerPixel == 32 && anyAlpha) return true;
    // Everything becomes opaque first, then each set mask bit makes its pixel transparent.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    if (!hasMask) return true;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + maskStart + maskRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (SampleIndex(row, x, 1)) out.rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] = 0;
        }
    }
    return true;
}

} // namespace

bool DecodeIconFile(const uint8_t* data, size_t size, int wantedSize, IconImage& out,
                    std::vector<uint8_t>& pngPayload) {
    out = {};
    pngPayload.clear();
    if (!data || size < kDirectoryHeader || ReadU16(data) != 0 || ReadU16(data + 2) != 1) return false;
    const size_t count = ReadU16(data + 4);
    // count is at most 65535, so the product stays below about one megabyte and cannot overflow.
    if (count == 0 || size < kDirectoryHeader + count * kDirectoryEntry) return false;

    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirectoryHeader + i * kDirectoryEntry;
        Entry entry{e[0] ? e[0] : 256, ReadU32(e + 12), ReadU32(e + 8)};
        // Comparing the length with size - offset avoids a 32-bit sum that could wrap. A bad entry
        // is skipped, so the others can still be used.
        if (entry.offset > size || entry.length > size - entry.offset || entry.length == 0) continue;
        entries.push_back(entry);
    }
    const Entry* chosen = ChooseEntry(entries, wantedSize);
    if (!chosen) return false;
    const uint8_t* payload = data + chosen->offset;
    static const uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (chosen->length >= sizeof(kPngMagic) && std::memcmp(payload, kPngMagic, sizeof(kPngMagic)) == 0) {
        pngPayload.assign(payload, payload + chosen->length);
        return true;
    }
    if (!DecodeBitmapEntry(payload, chosen->length, out)) {
        out = {};
        return false;
    }
    return true;
}

bool SetGameWindowIcon(const IconImage& icon) {
    auto* window = static_cast<SDL_Window*>(GameWindowHandle());
    if (!window || icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<size_t>(icon.width) * icon.height * 4)
        return false;
    // The surface borrows the icon's pixels, which is why the const is cast away.
    // SDL_SetWindowIcon makes its own copy, so the surface can go right after.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height,
                                           32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace orbix

#pragma once
// Window icons: reading ".ico" files (the bitmap entries) and handing pixels to the window.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbix {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, top row first
};

// The ".ico" entry closest to `wantedSize` pixels. Bitmap entries of 1, 4, 8, 24 and 32 bits per
// pixel are decoded here; an entry stored as PNG is returned undecoded in `pngPayload` (the caller
// owns a PNG decoder). False for anything that is not a well-formed icon file.
bool DecodeIconFile(const uint8_t* data, size_t size, int wantedSize, IconImage& out,
                    std::vector<uint8_t>& pngPayload);

// Shows `icon` as the game window's icon; false when there is no window or the icon is empty.
bool SetGameWindowIcon(const IconImage& icon);

} // namespace orbix

/*
 * Shrinks or enlarges pictures to a common thumbnail size and lays them out with labels on one
 * sheet, eight to a row. Each cell gets its checkerboard first, then the thumbnail centred on it,
 * then the label below, so the order of drawing matters. A separate helper repeats a picture two
 * by two, which exposes seams at its edges.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "FontGrid.h"
#include "TextDraw.h"

namespace orbix::mediagen {

namespace {
constexpr int kThumb = 300;
constexpr int kLabel = 22;
constexpr int kColumns = 8;

// Nearest-pixel box average of the source into a thumbnail that keeps its aspect.
Image Thumbnail(const Image& src) {
    // The smaller ratio wins, so both sides fit: 2048 x 1080 becomes 300 x 158. A ratio above one
    // enlarges small pictures.
    float scale = std::min(static_cast<float>(kThumb) / src.width, static_cast<float>(kThumb) / src.height);
    int w = std::max(1, static_cast<int>(src.width * scale)),
        h = std::max(1, static_cast<int>(src.height * scale));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // When enlarging, neighbouring columns can map to the same source pixel, so the box is
            // held at least one pixel wide. That also keeps n above zero for the division below.
            int sx0 = x * src.width / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width / w);
            int sy0 = y * src.height / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height / h);
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            // The stride caps the work at seven samples per axis: a box 7 wide steps by 1, one 8
            // wide steps by 2.
            for (int sy = sy0; sy < sy1; sy += std::max(1, (sy1 - sy0) / 4))
                for (int sx = sx0; sx < sx1; sx += std::max(1, (sx1 - sx0) / 4), ++n)
                    for (int c = 0; c < 4; ++c)
                        acc[c] += src.At(sx, sy)[c];
            for (int c = 0; c < 4; ++c)
                out.At(x, y)[c] = static_cast<uint8_t>(acc[c] / n);
        }
    }
    return out;
}
} // namespace

Image Tiled2x2(const Image& picture) {
    Image out(picture.width * 2, picture.height * 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = picture.At(x % picture.width, y % picture.height);
            std::copy(p, p + 4, out.At(x, y));
        }
    return out;
}

Image MakeContactSheet(const std::vector<SheetEntry>& entries) {
    // Rounds up, so nine entries take two rows.
    int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    int cellH = kThumb + kLabel + 8;
    Image sheet(kColumns * (kThumb + 8), std::max(1, rows) * cellH, {0.12f, 0.12f, 0.14f, 1});
    TextStyle label{DejaVuPath("DejaVuSans.ttf"), 12, {0.9f, 0.9f, 0.9f, 1}, 0.0f, 0};
    for (size_t i = 0; i < entries.size(); ++i) {
        int cx = static_cast<int>(i % kColumns) * (kThumb + 8) + 4;
        int cy = static_cast<int>(i / kColumns) * cellH + 4;
        for (int y = 0; y < kThumb; ++y)
            for (int x = 0; x < kThumb; ++x)
                sheet.Set(cx + x, cy + y,
                          ((x / 12 + y / 12) & 1) ? Color{0.3f, 0.3f, 0.32f, 1}
                                                  : Color{0.2f, 0.2f, 0.22f, 1});
        Image thumb = Thumbnail(entries[i].picture);
        sheet.Draw(thumb, cx + (kThumb - thumb.width) / 2, cy + (kThumb - thumb.height) / 2);
        DrawTextCentred(sheet, entries[i].label, label, cx + kThumb / 2, cy + kThumb + 16);
    }
    return sheet;
}

} // namespace orbix::mediagen

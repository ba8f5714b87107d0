/*
 * Sets a line of text with FreeType, either to measure it or to blend it into an image. Both uses
 * run through Layout, so the width used for centring matches the glyphs drawn.
 */
#include "TextDraw.h"

#include "FreeTypeFace.h"

namespace orbix::mediagen {

namespace {
// Walks the string, calling draw(slot, penX) for every rendered glyph; returns the advance.
template <class DrawGlyph>
int Layout(Face& face, const std::string& text, const TextStyle& style, DrawGlyph draw) {
    int pen = 0;
    for (unsigned char ch : text) {
        // A character that fails to render is skipped and adds no width.
        if (!face.Render(ch, style.pixelSize, style.embolden)) continue;
        draw(face.Slot(), pen);
        // The advance is in 1/64 pixel, so 640 moves the pen 10 pixels. Tracking is added after
        // each glyph and taken off once at the end.
        pen += static_cast<int>(face.Slot()->advance.x >> 6) + style.tracking;
    }
    return pen - (text.empty() ? 0 : style.tracking);
}
} // namespace

int MeasureText(const std::string& text, const TextStyle& style) {
    Face face(style.ttfPath);
    return Layout(face, text, style, [](FT_GlyphSlot, int) {});
}

void DrawTextCentred(Image& target, const std::string& text, const TextStyle& style, int centreX,
                     int baselineY) {
    Face face(style.ttfPath);
    int left = centreX - MeasureText(text, style) / 2;
    Layout(face, text, style, [&](FT_GlyphSlot slot, int pen) {
        const FT_Bitmap& bm = slot->bitmap;
        int x0 = left + pen + slot->bitmap_left, y0 = baselineY - slot->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y) {
            for (unsigned x = 0; x < bm.width; ++x) {
                Color c = style.colour;
                c.a *= bm.buffer[y * bm.pitch + x] / 255.0f;
                target.Blend(x0 + static_cast<int>(x), y0 + static_cast<int>(y), c);
            }
        }
    });
}

} // namespace orbix::mediagen

/*
 * Turns font file bytes into cached glyph bitmaps through FreeType. A Font owns one face and hands
 * out counted FontSize objects per pixel size; a FontSize renders a glyph on first request, places
 * its bitmap in the shared font images and drops it when its last reference goes. The sizes share
 * one face, so a size must be activated before FreeType is asked to set it up or load with it. A
 * single library object serves all fonts, and its count of open faces decides when it may be
 * freed.
 */
#include "graphics2d/fonts/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/ErrorReport.h"

namespace orbix {
namespace {

struct FreeTypeState {
    FT_Library library = nullptr;
    int faces = 0;
};

FreeTypeState& FreeType() {
    static FreeTypeState state;
    return state;
}

// Starts FreeType on first use and again after ReleaseFreeType; a failed start returns null and is
// tried anew on the next call.
FT_Library Library() {
    FreeTypeState& ft = FreeType();
    if (!ft.library && FT_Init_FreeType(&ft.library) != 0) ft.library = nullptr;
    return ft.library;
}

constexpr uint32_t kTab = 9;
constexpr uint32_t kSpace = 32;

// Copies the rendered bitmap into tight rows of one byte per pixel (mono bitmaps widened).
std::vector<uint8_t> TightRows(const FT_Bitmap& bitmap) {
    std::vector<uint8_t> out(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        // Rows are pitch bytes apart, which may include padding, so stepping by width would shear
        // the glyph.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // Mono rows hold 8 pixels per byte, leftmost in the highest bit: x = 10 is bit 5 of
            // byte 1. A set bit becomes 255.
            uint8_t v =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
            out[static_cast<size_t>(y) * bitmap.width + x] = v;
        }
    }
    return out;
}

} // namespace

// Bold adds `extra` copies shifted one pixel right each, saturating at full coverage.
std::vector<uint8_t> WidenForBold(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height,
                                  uint32_t extra) {
    uint32_t wide = width + extra;
    std::vector<uint8_t> out(static_cast<size_t>(wide) * height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < wide; ++x) {
            // Output x sums the source pixels x - extra to x that exist. With extra = 1, a row of
            // 100, 200 becomes 100, 255 (capped from 300), 200.
            int sum = 0;
            // x >= k is tested first because x - k is unsigned and would wrap to a huge value.
            for (uint32_t k = 0; k <= extra; ++k)
                if (x >= k && x - k < width) sum += pixels[static_cast<size_t>(y) * width + x - k];
            out[static_cast<size_t>(y) * wide + x] = static_cast<uint8_t>(std::min(sum, 255));
        }
    return out;
}

FontSize::FontSize(Font& font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    FT_Face face = font.Face();
    // On failure size_ stays null and the scale stays 1; Render then returns empty glyphs without
    // touching the face.
    if (FT_New_Size(face, &size_) != 0) {
        size_ = nullptr;
        return;
    }
    // The calls below change whichever size is active on the face, so without this they would
    // resize another FontSize.
    FT_Activate_Size(size_);
    if (FT_IS_SCALABLE(face)) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    } else if (face->num_fixed_sizes > 0) {
        // A bitmap-only face has fixed strikes: take the nearest and scale its glyphs.
        int best = 0;
        // The strict comparison keeps the earlier strike on a tie: asked for 14 with strikes of 12
        // and 16 in that order, it takes 12.
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - pixelSize) <
                std::abs(face->available_sizes[best].height - pixelSize))
                best = i;
        FT_Select_Size(face, best);
    }
    float actual = static_cast<float>(face->size->metrics.y_ppem);
    // Outline fonts normally give 1; a 16 pixel strike standing in for 20 gives 1.25.
    glyphScale_ = actual > 0 ? static_cast<float>(pixelSize) / actual : 1.0f;
    // FreeType metrics are in 1/64 pixel, so 1280 means 20 pixels. The value belongs to the
    // rendered size, before GlyphScale.
    ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
}

FontSize::~FontSize() {
    for (auto& [key, glyph] : glyphs_)
        RemoveGlyphBitmap(glyph->slot);
    if (size_) FT_Done_Size(size_);
}

FontGlyph FontSize::Render(uint32_t code, bool bold) {
    FontGlyph g;
    FT_Face face = font_.Face();
    if (!size_) return g;
    // Another size of the same font may have been active since the last call.
    FT_Activate_Size(size_);
    // A glyph that fails to load comes back with no advance and no bitmap, and AcquireGlyph caches
    // it like any other.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.offsetX = static_cast<float>(slot->bitmap_left);
    // Distance from the top of the line down to the bitmap: an ascender of 20 and a bitmap top of
    // 15 give 5.
    g.offsetY = ascender_ - static_cast<float>(slot->bitmap_top);
    g.width = slot->bitmap.width;
    g.height = slot->bitmap.rows;
    // Copied out now because the next load on this face overwrites its glyph slot.
    std::vector<uint8_t> pixels = TightRows(slot->bitmap);
    if (bold) {
        // One extra column per started 30 pixels of size: 16 and 30 give 1, 31 gives 2. The
        // advance grows by it even for a glyph without pixels, so bold spaces widen too.
        auto extra = static_cast<uint32_t>(std::ceil(pixelSize_ / 30.0f));
        if (g.width > 0) pixels = WidenForBold(pixels, g.width, g.height, extra);
        g.width += g.width > 0 ? extra : 0;
        g.advance += static_cast<float>(extra);
    }
    if (g.width > 0 && g.height > 0) g.slot = PlaceGlyphBitmap(g.width, g.height, std::move(pixels));
    return g;
}

// Plain and bold are separate entries. The map holds pointers, so a returned glyph keeps its
// address while other glyphs come and go.
FontGlyph* FontSize::AcquireGlyph(uint32_t code, bool bold) {
    auto key = std::make_pair(code, bold);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        auto glyph = std::make_unique<FontGlyph>();
        if (code == kTab) {
            // A tab is four spaces wide and draws nothing.
            FontGlyph* space = AcquireGlyph(kSpace, bold);
            glyph->advance = space->advance * 4;
            // The space was needed just for its advance (5 pixels make a tab of 20), so the
            // reference goes back and the space leaves the cache if nobody else holds it.
            ReleaseGlyph(space);
        } else {
            *glyph = Render(code, bold);
        }
        glyph->code = code;
        glyph->bold = bold;
        it = glyphs_.emplace(key, std::move(glyph)).first;
    }
    ++it->second->refs;
    return it->second.get();
}

void FontSize::ReleaseGlyph(FontGlyph* glyph) {
    if (!glyph) return;
    if (glyph->refs <= 0) {
        ReportError("Released font image too many times");
        return;
    }
    if (--glyph->refs > 0) return;
    // Unused glyphs leave the cache at once, so their atlas space can be reclaimed.
    auto it = glyphs_.find(std::make_pair(glyph->code, glyph->bold));
    // Erases only if the entry is this very object, so a glyph with the same key from another
    // FontSize cannot remove this one's.
    if (it == glyphs_.end() || it->second.get() != glyph) return;
    // Has to precede the erase, which destroys the glyph and its slot with it.
    RemoveGlyphBitmap(glyph->slot);
    glyphs_.erase(it);
}

bool Font::Open(std::vector<uint8_t> bytes) {
    bytes_ = std::move(bytes);
    FT_Library library = Library();
    if (!library || bytes_.empty()) return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face) != 0)
        return false;
    // A face with neither outlines nor strikes cannot draw anything.
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes == 0) {
        FT_Done_Face(face);
        return false;
    }
    // The face and the count are set together, after every check, so the destructor takes back
    // exactly what a successful open added.
    face_ = face;
    ++FreeType().faces;
    return true;
}

Font::~Font() {
    // Sizes go first because each one frees its FT_Size, which FT_Done_Face would already have
    // destroyed. The font bytes, a member, outlive this body and so the face.
    sizes_.clear();
    if (face_) {
        FT_Done_Face(face_);
        --FreeType().faces;
    }
}

FontSize* Font::AcquireSize(int pixelSize) {
    // Zero and negative sizes share the entry for 1 pixel.
    pixelSize = std::max(1, pixelSize);
    auto& slot = sizes_[pixelSize];
    if (!slot) slot = std::make_unique<FontSize>(*this, pixelSize);
    ++slot->refs_;
    return slot.get();
}

void Font::ReleaseSize(FontSize* size) {
    if (!size) return;
    // Looked up rather than trusted: a size released to zero no longer exists.
    auto it = std::find_if(sizes_.begin(), sizes_.end(),
                           [&](const auto& entry) { return entry.second.get() == size; });
    if (it == sizes_.end() || it->second->refs_ <= 0) {
        ReportError("Released font too many times");
        return;
    }
    // The last release destroys the FontSize and every glyph still cached in it, so callers must
    // give back their glyphs before the size.
    if (--it->second->refs_ == 0) sizes_.erase(it);
}

// Users form a set: adding the same text twice counts once, and a second RemoveUser for it reports
// an error.
void Font::AddUser(Text* text) {
    users_.insert(text);
}

bool Font::RemoveUser(Text* text) {
    if (users_.erase(text) == 0) {
        ReportError("Released font too many times");
        return false;
    }
    return true;
}

void ReleaseFreeType() {
    FreeTypeState& ft = FreeType();
    // Does nothing while a face is open, since closing the library would destroy faces that Font
    // objects still hold.
    if (ft.library && ft.faces == 0) {
        FT_Done_FreeType(ft.library);
        ft.library = nullptr;
    }
}

} // namespace orbix

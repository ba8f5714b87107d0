/*
 * Opens a font and rasterises its glyphs one at a time into the face's single slot, so each
 * successful Render replaces the bitmap of the last one.
 */
#include "FreeTypeFace.h"

#include FT_OUTLINE_H

#include <stdexcept>

namespace orbix::mediagen {

Face::Face(const std::string& path) {
    if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType could not start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_)) {
        // The destructor does not run when a constructor throws, so the library has to be released
        // here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open font " + path);
    }
}

Face::~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

bool Face::Render(unsigned codePoint, int pixelSize, float embolden) {
    FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    if (index == 0) return false;
    FT_Set_Pixel_Sizes(face_, 0, pixelSize);
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL)) return false;
    // Outline units are 1/64 pixel: 0.04 at size 80 gives 204, about 3.2 pixels of extra stroke.
    if (embolden > 0 && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face_->glyph->outline, static_cast<FT_Pos>(embolden * pixelSize * 64));
    return FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

float Face::AscenderEm() const {
    return static_cast<float>(face_->ascender) / face_->units_per_EM;
}

float Face::DescenderEm() const {
    // FreeType stores depth below the baseline as a negative number; the sign flip lets callers
    // add it to the ascender.
    return static_cast<float>(-face_->descender) / face_->units_per_EM;
}

} // namespace orbix::mediagen

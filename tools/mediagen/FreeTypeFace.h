#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace orbix::mediagen {

// One FreeType library and face; throws std::runtime_error when the face cannot be opened.
class Face {
  public:
    explicit Face(const std::string& path);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Renders one code point into the glyph slot; false when the face lacks it.
    // `embolden` widens the strokes by that fraction of the pixel size.
    bool Render(unsigned codePoint, int pixelSize, float embolden = 0.0f);
    FT_GlyphSlot Slot() const { return face_->glyph; }
    float AscenderEm() const;
    float DescenderEm() const;

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

} // namespace orbix::mediagen

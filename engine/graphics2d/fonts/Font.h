#pragma once
// A vector font: a FreeType face over the font file's bytes, with one size object per pixel
// size in use. Each size caches its glyphs per (code, bold), reference-counted; glyph
// bitmaps live in the shared font images. The texts drawing with the font are its users.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "graphics2d/fonts/FontImage.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace orbix {

class Text;
class Font;

struct FontGlyph {
    AtlasSlot slot;                 // no image for a glyph without pixels (a space)
    uint32_t width = 0, height = 0; // bitmap size in pixels
    float advance = 0;              // pixels
    float offsetX = 0;              // bitmap left, pixels
    float offsetY = 0;              // ascender - bitmap top, pixels
    int refs = 0;
    uint32_t code = 0; // the cache key
    bool bold = false;
};

class FontSize {
  public:
    FontSize(Font& font, int pixelSize);
    ~FontSize();
    FontSize(const FontSize&) = delete;
    FontSize& operator=(const FontSize&) = delete;

    // The glyph for the code, rendered on first use; the caller holds one reference.
    FontGlyph* AcquireGlyph(uint32_t code, bool bold);
    void ReleaseGlyph(FontGlyph* glyph);

    int PixelSize() const { return pixelSize_; }
    // Requested pixel size / the size the face actually rendered at (bitmap fonts differ).
    float GlyphScale() const { return glyphScale_; }
    int CachedGlyphCount() const { return static_cast<int>(glyphs_.size()); }
    Font& GetFont() const { return font_; }

  private:
    friend class Font;
    FontGlyph Render(uint32_t code, bool bold);

    Font& font_;
    int pixelSize_;
    int refs_ = 0;
    float glyphScale_ = 1;
    float ascender_ = 0;
    FT_SizeRec_* size_ = nullptr;
    std::map<std::pair<uint32_t, bool>, std::unique_ptr<FontGlyph>> glyphs_;
};

class Font {
  public:
    // Opens the font bytes; false (nothing reported) when FreeType refuses them.
    bool Open(std::vector<uint8_t> bytes);
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The size object for a pixel size, shared by every text using that size.
    FontSize* AcquireSize(int pixelSize);
    void ReleaseSize(FontSize* size);

    void AddUser(Text* text);
    // False (after a report) when the text was not a user.
    bool RemoveUser(Text* text);
    bool InUse() const { return !users_.empty(); }
    // Copies, so the users may remove themselves while the caller walks the list.
    std::vector<Text*> Users() const { return {users_.begin(), users_.end()}; }
    int SizeCount() const { return static_cast<int>(sizes_.size()); }
    FT_FaceRec_* Face() const { return face_; }

    uint32_t id = 0;
    std::string path;

  private:
    std::vector<uint8_t> bytes_; // FreeType reads the face from here for its whole life
    FT_FaceRec_* face_ = nullptr;
    std::map<int, std::unique_ptr<FontSize>> sizes_;
    std::unordered_set<Text*> users_;
};

// Widens a glyph bitmap by `extra` columns for bold: shifted copies added, saturating at 255.
std::vector<uint8_t> WidenForBold(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height,
                                  uint32_t extra);

// Frees the FreeType library once no face is open (reset and shutdown).
void ReleaseFreeType();

} // namespace orbix

#pragma once
// Shared font images: glyph bitmaps (one byte per pixel) packed in rows into atlas textures.
// A page grows and repacks its live glyphs when a new one no longer fits; a page that
// cannot grow any further leaves the glyph to a new page. Pages hold a reference per glyph
// and are deleted when their last glyph goes.
#include <cstdint>
#include <memory>
#include <vector>

namespace orbix {

class Image;

// Gap left between glyphs and between rows, so linear filtering never reaches a neighbour.
inline constexpr uint32_t kGlyphPitch = 2;
inline constexpr uint32_t kFirstFontImageSide = 256;
inline constexpr uint32_t kMaxFontImageSide = 2048;

class FontImage {
  public:
    explicit FontImage(uint32_t side);
    ~FontImage();
    FontImage(const FontImage&) = delete;
    FontImage& operator=(const FontImage&) = delete;

    // A sub-image of this page showing the bitmap, or null when it fits neither as the page
    // is, nor after repacking, nor after growing to the largest side.
    Image* Place(uint32_t width, uint32_t height, std::vector<uint8_t> pixels);
    // Drops a glyph placed here (its space is reclaimed at the next repack) and releases it.
    void Remove(Image* glyph);

    void Retain() { ++refs_; }
    // False (after a report) when there was no reference left to release.
    bool Release();
    int References() const { return refs_; }
    uint32_t Side() const { return side_; }
    Image* Root() const { return root_.get(); }
    // The page's pixels as the renderer has them (one byte per pixel, rows of Side()).
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

  private:
    struct Entry {
        std::unique_ptr<Image> image;
        uint32_t x = 0, y = 0, width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    struct Cursor {
        uint32_t x = 0, y = 0, rowHeight = 0;
        // Reserves a rectangle of the page of `side`; false when it does not fit.
        bool Reserve(uint32_t side, uint32_t w, uint32_t h, uint32_t& outX, uint32_t& outY);
    };

    bool Repack(uint32_t side, Entry& incoming);
    void Blit(const Entry& e);
    void MakeGlyphImage(Entry& e);
    void Upload();

    uint32_t side_;
    int refs_ = 0;
    bool holes_ = false;
    Cursor cursor_;
    std::unique_ptr<Image> root_;
    std::vector<uint8_t> pixels_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

// A glyph placed in one of the shared pages.
struct AtlasSlot {
    FontImage* page = nullptr;
    Image* image = nullptr;
};

// Places a bitmap in the first page with room (a new page when none has); an empty slot when
// the bitmap is larger than the largest page.
AtlasSlot PlaceGlyphBitmap(uint32_t width, uint32_t height, std::vector<uint8_t> pixels);
// Removes the glyph from its page; the page is deleted with its last glyph.
void RemoveGlyphBitmap(const AtlasSlot& slot);
int FontImagePageCount();
// Deletes every page (reset and shutdown).
void DeleteAllFontImages();

} // namespace orbix

/*
 * Keeps glyph bitmaps in a shared list of square pages and hands out sub-images that draw from
 * them. A new glyph is offered to the pages in order; each tries its next free spot, then a repack
 * at its present side if glyphs were removed, then doubled sides, and only when all pages refuse
 * is another one made. Each entry keeps its own bitmap, from which a repack redraws the page. The
 * reference count follows the placed glyphs, and a page is deleted when removing one brings it to
 * zero.
 */
#include "graphics2d/fonts/FontImage.h"

#include <algorithm>
#include <cstring>

#include "core/ErrorReport.h"
#include "graphics2d/Image.h"

namespace orbix {
namespace {

std::vector<std::unique_ptr<FontImage>>& Pages() {
    static std::vector<std::unique_ptr<FontImage>> pages;
    return pages;
}

// Doubles from the first side until the glyph and its gap fit: 300 by 20 needs 302, so 256 becomes
// 512.
uint32_t SideFor(uint32_t width, uint32_t height) {
    uint32_t side = kFirstFontImageSide;
    while (side < kMaxFontImageSide && (width + kGlyphPitch > side || height + kGlyphPitch > side))
        side *= 2;
    return side;
}

} // namespace

bool FontImage::Cursor::Reserve(uint32_t side, uint32_t w, uint32_t h, uint32_t& outX, uint32_t& outY) {
    if (w > side || h > side) return false;
    // Starts a new row when the current one is too short: on a side of 256 with x at 250, a glyph
    // 10 wide goes to x 0, kGlyphPitch below the tallest glyph of the old row. The cursor may have
    // moved to that row even when the result is false, so callers try on a copy.
    if (x + w > side) {
        y += rowHeight + kGlyphPitch;
        x = 0;
        rowHeight = 0;
    }
    if (y + h > side) return false;
    outX = x;
    outY = y;
    x += w + kGlyphPitch;
    rowHeight = std::max(rowHeight, h);
    return true;
}

FontImage::FontImage(uint32_t side) : side_(side), root_(std::make_unique<Image>()) {
    pixels_.assign(static_cast<size_t>(side) * side, 0);
    root_->path = "Font Image";
    Upload();
}

FontImage::~FontImage() {
    if (refs_ > 0) ReportError("Deleted font image whilst it is still in use");
    // Glyph images draw from the root's texture: they go first.
    entries_.clear();
}

bool FontImage::Release() {
    if (refs_ <= 0) {
        ReportError("Released font image too many times");
        return false;
    }
    --refs_;
    return true;
}

void FontImage::Upload() {
    PixelBuffer buffer;
    buffer.width = buffer.height = side_;
    // A copy, because pixels_ must stay behind for later blits and bands.
    buffer.rgba = pixels_;
    root_->SetPixels(std::move(buffer), kImageOneByte);
}

void FontImage::Blit(const Entry& e) {
    for (uint32_t row = 0; row < e.height; ++row)
        std::memcpy(pixels_.data() + static_cast<size_t>(e.y + row) * side_ + e.x,
                    e.pixels.data() + static_cast<size_t>(row) * e.width, e.width);
}

// The glyph image is a letter sub-image of the root: it draws the entry's rectangle and is
// owned here rather than by the root's children.
void FontImage::MakeGlyphImage(Entry& e) {
    // An existing Image is reused, so the pointer Place returned stays valid when a repack moves
    // the glyph.
    if (!e.image) e.image = std::make_unique<Image>();
    // The root lists this one rectangle just long enough for MakeSubImage to find it by name,
    // which lets every glyph use the same name.
    root_->ReplaceSubImages({{"glyph", static_cast<float>(e.x), static_cast<float>(e.y),
                              static_cast<float>(e.width), static_cast<float>(e.height)}});
    e.image->MakeSubImage(root_.get(), "glyph", true, true);
    root_->ReplaceSubImages({});
}

// Lays every live glyph and the incoming one out again on a page of `side`, tallest first.
bool FontImage::Repack(uint32_t side, Entry& incoming) {
    std::vector<Entry*> order;
    for (auto& e : entries_)
        order.push_back(e.get());
    order.push_back(&incoming);
    // Rows take the height of their tallest glyph, so grouping similar heights wastes less of the
    // page.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* a, const Entry* b) { return a->height > b->height; });
    // Every spot is found on a local cursor before the page changes, so a false return leaves its
    // layout, pixels and glyph images as they were and a larger side can be tried.
    Cursor cursor;
    std::vector<std::pair<uint32_t, uint32_t>> spots(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        if (!cursor.Reserve(side, order[i]->width, order[i]->height, spots[i].first, spots[i].second))
            return false;
    side_ = side;
    cursor_ = cursor;
    holes_ = false;
    pixels_.assign(static_cast<size_t>(side) * side, 0);
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->x = spots[i].first;
        order[i]->y = spots[i].second;
        Blit(*order[i]);
    }
    Upload();
    // Covers the glyphs already on the page, once the root has its new size; Place makes the
    // incoming one's image afterwards.
    for (auto& e : entries_)
        MakeGlyphImage(*e);
    return true;
}

// The bitmap must hold width times height bytes, since Blit copies that many without checking.
Image* FontImage::Place(uint32_t width, uint32_t height, std::vector<uint8_t> pixels) {
    auto entry = std::make_unique<Entry>();
    entry->width = width;
    entry->height = height;
    entry->pixels = std::move(pixels);
    Cursor tried = cursor_;
    if (tried.Reserve(side_, width, height, entry->x, entry->y)) {
        cursor_ = tried;
        Blit(*entry);
        // Only the rows the glyph covers change; the band keeps the upload small.
        PixelBuffer band;
        band.width = side_;
        band.height = height;
        // Takes full rows from pixels_, so neighbours in them are sent unchanged: a glyph 12 high
        // at y 40 on a side of 256 sends rows 40 to 51, 3072 bytes.
        band.rgba.assign(pixels_.begin() + static_cast<ptrdiff_t>(entry->y) * side_,
                         pixels_.begin() + static_cast<ptrdiff_t>(entry->y + height) * side_);
        root_->UpdateRegion(band, 0, entry->y);
    } else {
        // Without holes, growing comes first; a side of 256 then tries 512, 1024 and 2048.
        bool placed = holes_ && Repack(side_, *entry);
        for (uint32_t side = side_ * 2; !placed && side <= kMaxFontImageSide; side *= 2)
            placed = Repack(side, *entry);
        if (!placed) return nullptr;
    }
    MakeGlyphImage(*entry);
    Image* image = entry->image.get();
    entries_.push_back(std::move(entry));
    Retain();
    return image;
}

void FontImage::Remove(Image* glyph) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->image.get() == glyph; });
    if (it == entries_.end()) {
        ReportError("Released font image too many times");
        return;
    }
    // Destroys the glyph's Image, so the caller's pointer is dead from here; its pixels stay on
    // the page until a repack.
    entries_.erase(it);
    holes_ = true;
    Release();
}

AtlasSlot PlaceGlyphBitmap(uint32_t width, uint32_t height, std::vector<uint8_t> pixels) {
    if (width + kGlyphPitch > kMaxFontImageSide || height + kGlyphPitch > kMaxFontImageSide) {
        ORBIX_LOG_WARN("Glyph of %ux%u pixels is larger than a font image", width, height);
        return {};
    }
    // Each attempt gets its own copy of the bitmap, because a page that refuses it has already
    // consumed what it was given.
    for (auto& page : Pages())
        if (Image* image = page->Place(width, height, pixels)) return {page.get(), image};
    Pages().push_back(std::make_unique<FontImage>(SideFor(width, height)));
    FontImage* page = Pages().back().get();
    return {page, page->Place(width, height, std::move(pixels))};
}

void RemoveGlyphBitmap(const AtlasSlot& slot) {
    if (!slot.page) return;
    slot.page->Remove(slot.image);
    // Other glyphs still draw from this page, so it stays until the count is zero.
    if (slot.page->References() > 0) return;
    auto& pages = Pages();
    pages.erase(
        std::remove_if(pages.begin(), pages.end(), [&](const auto& p) { return p.get() == slot.page; }),
        pages.end());
}

int FontImagePageCount() {
    return static_cast<int>(Pages().size());
}

// Slots still held by callers dangle after this, and a page that still has references reports it
// while being destroyed.
void DeleteAllFontImages() {
    Pages().clear();
}

} // namespace orbix

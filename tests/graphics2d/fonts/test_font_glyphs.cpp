// Glyph bitmaps in the shared font images, the glyph cache of a font size, bold widening, the
// built-in compressed font, and the reference-count reports. No window needed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics2d/Image.h"
#include "graphics2d/fonts/Font.h"
#include "graphics2d/fonts/FontFiles.h"
#include "graphics2d/fonts/FontImage.h"
#include "graphics2d/fonts/FontTestSupport.h"

namespace orbix {
namespace {

// Exercises the glyph packing and glyph caching code directly and checks the resulting bytes,
// counts and reports. The packing tests call PlaceGlyphBitmap and read the returned slot's page
// and image, while the cache tests go from the built-in font to a size and from there to glyphs,
// then release glyphs before the size. Counts are compared as absolute numbers, so a test must
// start with no pages left from the one before. The fixture's collector gathers reports for the
// whole test, which is why tests clear it between steps that expect different messages.
class FontGlyphs : public ::testing::Test {
  protected:
    // Some tests leave glyphs placed on purpose. Deleting the pages here brings the page count
    // back to zero for the next test, and FreeType goes last, after the font that was opened with
    // it.
    void TearDown() override {
        ReleaseDefaultVectorFont();
        DeleteAllFontImages();
        ReleaseFreeType();
    }
    test::ReportCollector reports_;
};

// Every pixel of the glyph's rectangle in its page holds `value`.
::testing::AssertionResult GlyphShows(const FontImage& page, const Image* glyph, uint8_t value) {
    // Texture coordinates are fractions of the page side, so a u0 of 0.25 on a 512 page is column
    // 128. Rounding absorbs float error that truncation would turn into the neighbouring pixel.
    uint32_t side = page.Side();
    auto x0 = static_cast<uint32_t>(std::lround(glyph->u0 * side));
    auto y0 = static_cast<uint32_t>(std::lround(glyph->v0 * side));
    // Catches coordinates left over from a smaller page: a 100-pixel glyph whose fractions were
    // computed for side 256 would measure 200 pixels at side 512.
    if (std::lround((glyph->u1 - glyph->u0) * side) != glyph->width)
        return ::testing::AssertionFailure() << "rectangle width does not match the glyph";
    for (uint32_t y = y0; y < y0 + glyph->height; ++y)
        for (uint32_t x = x0; x < x0 + glyph->width; ++x)
            if (page.Pixels()[static_cast<size_t>(y) * side + x] != value)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                     << int(page.Pixels()[static_cast<size_t>(y) * side + x]);
    return ::testing::AssertionSuccess();
}

TEST_F(FontGlyphs, PageGrowsAndRepacksWithoutLosingGlyphs) {
    // 100×100 glyphs: two fit a row of 256 (with the 2-pixel pitch), four fit the first page.
    std::vector<AtlasSlot> slots;
    // Every glyph gets its own fill, 10 to 14, so a repack that swapped or overwrote two of them
    // shows up in the pixels.
    for (int i = 0; i < 5; ++i)
        slots.push_back(
            PlaceGlyphBitmap(100, 100, std::vector<uint8_t>(100 * 100, static_cast<uint8_t>(10 + i))));
    ASSERT_EQ(FontImagePageCount(), 1);
    FontImage* page = slots[0].page;
    EXPECT_EQ(page->Side(), 512u) << "the fifth glyph should have grown the page";
    EXPECT_EQ(page->References(), 5);
    // The slots were stored before the page grew, so this also proves that growing keeps the page
    // and image pointers valid and only updates the coordinates inside them.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(slots[i].page, page);
        EXPECT_TRUE(GlyphShows(*page, slots[i].image, static_cast<uint8_t>(10 + i))) << "glyph " << i;
        EXPECT_EQ(slots[i].image->Root(), page->Root());
    }
    // Glyphs do not overlap and keep the pitch between them.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            // These are distances between top-left corners. For 100-pixel glyphs, 102 or more on
            // either axis means no overlap and a gap of two pixels.
            float gapX = std::fabs(slots[a].image->u0 - slots[b].image->u0) * page->Side();
            float gapY = std::fabs(slots[a].image->v0 - slots[b].image->v0) * page->Side();
            EXPECT_TRUE(gapX >= 102 || gapY >= 102) << a << " and " << b << " overlap";
        }
    // The fifth removal takes the page with it, so the page pointer must not be used after this
    // loop.
    for (const AtlasSlot& s : slots)
        RemoveGlyphBitmap(s);
    EXPECT_EQ(FontImagePageCount(), 0) << "a page goes with its last glyph";
    EXPECT_TRUE(reports_.Reports().empty());
}

TEST_F(FontGlyphs, FreedSpaceIsReclaimedBeforeGrowing) {
    std::vector<AtlasSlot> slots;
    // With the pitch a glyph takes 122 pixels, so two fill 244 of the 256 columns and four leave
    // no room for another.
    for (int i = 0; i < 4; ++i)
        slots.push_back(PlaceGlyphBitmap(120, 120, std::vector<uint8_t>(120 * 120, 50)));
    FontImage* page = slots[0].page;
    ASSERT_EQ(page->Side(), 256u);
    RemoveGlyphBitmap(slots[1]);
    AtlasSlot again = PlaceGlyphBitmap(120, 120, std::vector<uint8_t>(120 * 120, 77));
    EXPECT_EQ(again.page, page);
    EXPECT_EQ(page->Side(), 256u) << "the hole should be reused by repacking at the same size";
    EXPECT_TRUE(GlyphShows(*page, again.image, 77));
    // Repacking may move the glyphs that stayed, so a survivor is checked for its old fill of 50
    // as well as the new one for 77.
    EXPECT_TRUE(GlyphShows(*page, slots[3].image, 50));
}

TEST_F(FontGlyphs, FullLargestPageLeavesGlyphsToANewPage) {
    std::vector<AtlasSlot> slots;
    // 1000×1000 glyphs: four fill a 2048 page, the fifth needs a second page.
    for (int i = 0; i < 5; ++i)
        slots.push_back(PlaceGlyphBitmap(1000, 1000, std::vector<uint8_t>(1000 * 1000, 1)));
    EXPECT_EQ(FontImagePageCount(), 2);
    EXPECT_EQ(slots[0].page->Side(), kMaxFontImageSide);
    EXPECT_NE(slots[4].page, slots[0].page);
    // Being only 4 rows high does not help a bitmap as wide as the largest page: the slot comes
    // back with a null image and no page is added.
    AtlasSlot tooLarge =
        PlaceGlyphBitmap(kMaxFontImageSide, 4, std::vector<uint8_t>(kMaxFontImageSide * 4, 1));
    EXPECT_EQ(tooLarge.image, nullptr);
    EXPECT_EQ(FontImagePageCount(), 2);
}

TEST_F(FontGlyphs, ReferenceCountReports) {
    {
        // The page lives in its own scope because the second report comes from its destructor.
        FontImage page(256);
        EXPECT_FALSE(page.Release());
        EXPECT_TRUE(reports_.Saw("Released font image too many times"));
        reports_.Clear();
        // Placing takes a reference that is deliberately not given back, so the page dies with a
        // count of one.
        page.Place(4, 4, std::vector<uint8_t>(16, 1));
    }
    EXPECT_TRUE(reports_.Saw("Deleted font image whilst it is still in use"));

    reports_.Clear();
    Font* font = DefaultVectorFont();
    ASSERT_NE(font, nullptr);
    FontSize* size = font->AcquireSize(20);
    FontGlyph* a = size->AcquireGlyph('A', false);
    size->ReleaseGlyph(a);
    EXPECT_TRUE(reports_.Reports().empty());
    FontGlyph* b = size->AcquireGlyph('B', false);
    b->refs = 0; // as if another user had released it already
    size->ReleaseGlyph(b);
    EXPECT_TRUE(reports_.Saw("Released font image too many times"));
    // The refused release left the glyph in the cache. Restoring its one reference lets the next
    // release go through normally, so the size can be let go afterwards.
    b->refs = 1;
    size->ReleaseGlyph(b);
    font->ReleaseSize(size);
    reports_.Clear();
    font->ReleaseSize(size); // the size object is gone: the font has nothing left to release
    EXPECT_TRUE(reports_.Saw("Released font too many times"));
    reports_.Clear();
    EXPECT_FALSE(font->RemoveUser(nullptr));
    EXPECT_TRUE(reports_.Saw("Released font too many times"));
}

TEST_F(FontGlyphs, GlyphCacheSharesByCodeAndBold) {
    Font* font = DefaultVectorFont();
    ASSERT_NE(font, nullptr);
    FontSize* size = font->AcquireSize(30);
    EXPECT_EQ(font->AcquireSize(30), size) << "texts of one pixel size share the size object";
    FontGlyph* h1 = size->AcquireGlyph('H', false);
    FontGlyph* h2 = size->AcquireGlyph('H', false);
    FontGlyph* bold = size->AcquireGlyph('H', true);
    EXPECT_EQ(h1, h2);
    EXPECT_NE(h1, bold);
    // Three acquisitions make two entries, because the second regular H only raised the count of
    // the first.
    EXPECT_EQ(size->CachedGlyphCount(), 2);

    test::ReferenceGlyph ref = test::RenderReference('H', 30);
    EXPECT_EQ(h1->width, static_cast<uint32_t>(ref.width));
    EXPECT_EQ(h1->height, static_cast<uint32_t>(ref.rows));
    EXPECT_FLOAT_EQ(h1->advance, ref.advance);
    EXPECT_FLOAT_EQ(h1->offsetX, static_cast<float>(ref.bitmapLeft));
    // FreeType measures bitmapTop upwards from the baseline, while the layout counts down from the
    // top of the line. An ascender of 28 and a bitmapTop of 22 would put the glyph 6 rows down.
    EXPECT_FLOAT_EQ(h1->offsetY, ref.ascender - static_cast<float>(ref.bitmapTop));
    // Bold at 30 pixels widens by ceil(30 / 30) = 1 pixel.
    EXPECT_EQ(bold->width, h1->width + 1);
    EXPECT_FLOAT_EQ(bold->advance, h1->advance + 1);

    FontGlyph* space = size->AcquireGlyph(' ', false);
    FontGlyph* tab = size->AcquireGlyph('\t', false);
    EXPECT_EQ(space->slot.image, nullptr) << "a space has no pixels";
    EXPECT_EQ(tab->slot.image, nullptr);
    EXPECT_FLOAT_EQ(tab->advance, 4 * space->advance);

    // h1 and h2 are the same pointer, listed twice to return both references.
    for (FontGlyph* g : {h1, h2, bold, space, tab})
        size->ReleaseGlyph(g);
    EXPECT_EQ(size->CachedGlyphCount(), 0);
    EXPECT_EQ(FontImagePageCount(), 0) << "released glyphs give their font image back";
    // The size was acquired twice, so the first release only lowers its count and the second
    // removes it.
    font->ReleaseSize(size);
    EXPECT_EQ(font->SizeCount(), 1);
    font->ReleaseSize(size);
    EXPECT_EQ(font->SizeCount(), 0);
    EXPECT_TRUE(reports_.Reports().empty());
}

TEST_F(FontGlyphs, BoldAddsShiftedCopiesSaturating) {
    struct Case {
        const char* name;
        std::vector<uint8_t> pixels;
        uint32_t width, height, extra;
        std::vector<uint8_t> want;
    };
    // Output rows are width + extra long. In the second case the middle pixel gets 200 from both
    // copies and is capped at 255; in the third, row {10, 0} spreads its 10 over three columns and
    // must not spill into the next row.
    const std::vector<Case> cases = {
        {"one pixel widened by one", {200}, 1, 1, 1, {200, 200}},
        {"overlap saturates at 255", {200, 200}, 2, 1, 1, {200, 255, 200}},
        {"rows stay apart", {10, 0, 0, 20}, 2, 2, 2, {10, 10, 10, 0, 0, 20, 20, 20}},
        {"nothing to add", {7, 8}, 2, 1, 0, {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidenForBold(c.pixels, c.width, c.height, c.extra), c.want);
    }
}

TEST_F(FontGlyphs, CompressedFontThatDoesNotInflateIsReported) {
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(OpenCompressedFont(garbage, sizeof garbage, 1000), nullptr);
    EXPECT_TRUE(reports_.Saw("Failed to uncompress font: -3"))
        << (reports_.Reports().empty() ? "" : reports_.Reports()[0]);
    // The built-in font inflates to DejaVu Sans and draws its glyphs.
    Font* font = DefaultVectorFont();
    ASSERT_NE(font, nullptr);
    FontSize* size = font->AcquireSize(12);
    FontGlyph* a = size->AcquireGlyph('a', false);
    EXPECT_FLOAT_EQ(a->advance, test::RenderReference('a', 12).advance);
    size->ReleaseGlyph(a);
    font->ReleaseSize(size);
}

} // namespace
} // namespace orbix

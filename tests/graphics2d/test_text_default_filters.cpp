// SetTextDefaultMinFilter and SetTextDefaultMagFilter: the filters of whichever font images
// are the defaults at the time, read back as pixels and as image settings.
#include <gtest/gtest.h>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Graphics2DTestImages.h"
#include "graphics2d/Image.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/Text.h"
#include "renderer/ReportCapture.h"
#include <orbix/Images.h>
#include <orbix/Text.h>

namespace orbix {
namespace {

using TextDefaultFilters = test::RenderFixture;

// A 16 × 6 grid of 2 × 2 letters, all clear but "!" (the second cell): a white column beside
// a black one, so a magnified "!" shows a hard edge with nearest filtering and a ramp with
// linear filtering.
PixelBuffer EdgeFont() {
    PixelBuffer font;
    font.Allocate(32, 12);
    for (uint32_t y = 0; y < 2; ++y) {
        uint8_t* white = &font.rgba[(y * 32 + 2) * 4];
        white[0] = white[1] = white[2] = white[3] = 255;
        font.rgba[(y * 32 + 3) * 4 + 3] = 255;
    }
    return font;
}

TEST_F(TextDefaultFilters, MagFilterDecidesHowTheDefaultFontIsMagnified) {
    SetTextDefaultFontImage(test::AddImage(20, EdgeFont()));
    const uint32_t text = CreateText("!");
    SetTextSize(text, 400); // one letter 400 × 400; 160 across is 0.8 texels into it
    auto sample = [&] {
        Clear();
        DrawFrame();
        return VirtualPixel(160, 200)[0];
    };
    const int linear = sample();
    EXPECT_GT(linear, 120);
    EXPECT_LT(linear, 235);
    SetTextDefaultMagFilter(0);
    EXPECT_GE(sample(), 250);
    SetTextDefaultMagFilter(1);
    EXPECT_EQ(sample(), linear);
}

TEST_F(TextDefaultFilters, BothDefaultImagesChangeAndSubImagesRefuse) {
    test::ReportCapture reports;
    struct Case {
        const char* command;
        void (*set)(int);
        uint32_t nearestFlag;
        const char* subImageMessage;
    };
    const Case cases[] = {
        {"min", SetTextDefaultMinFilter, kImgMinNearest,
         "Cannot set min filter on a texture derived from an atlas texture."},
        {"mag", SetTextDefaultMagFilter, kImgMagNearest,
         "Cannot set mag filter on a texture derived from an atlas texture."},
    };
    for (const Case& c : cases) {
        SetTextDefaultFontImage(0);
        SetTextDefaultExtendedFontImage(0);
        c.set(0);
        EXPECT_EQ(DefaultFontImage()->flags & c.nearestFlag, c.nearestFlag) << c.command;
        EXPECT_EQ(DefaultExtFontImage()->flags & c.nearestFlag, c.nearestFlag) << c.command;
        c.set(1);
        EXPECT_EQ(DefaultFontImage()->flags & c.nearestFlag, 0u) << c.command;
        EXPECT_EQ(DefaultExtFontImage()->flags & c.nearestFlag, 0u) << c.command;
        EXPECT_TRUE(reports.errors.empty()) << reports.LastError();

        // A user's default that is a sub-image of an atlas keeps the atlas's setting; the
        // extended default still changes.
        test::AddImage(21, EdgeFont());
        Images().Find(21)->ReplaceSubImages({{"font", 0, 0, 32, 12}});
        SetTextDefaultFontImage(LoadSubImage(21, "font"));
        c.set(0);
        EXPECT_EQ(reports.errors, std::vector<std::string>{c.subImageMessage}) << c.command;
        EXPECT_EQ(Images().Find(21)->flags & c.nearestFlag, 0u) << c.command;
        EXPECT_EQ(DefaultExtFontImage()->flags & c.nearestFlag, c.nearestFlag) << c.command;
        reports.errors.clear();
        SetTextDefaultFontImage(0);
        DeleteAllImages();
    }
}

} // namespace
} // namespace orbix

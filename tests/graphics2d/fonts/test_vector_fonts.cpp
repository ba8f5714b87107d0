// Texts on vector fonts drawn for real: glyph pixels where the layout puts them, bold, the
// pixel-grid sizing, fonts loaded by ID with their reports, deleting a font in use, the print
// text's font, and the character getters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DebugPrint.h"
#include "core/FrameState.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/Text.h"
#include "graphics2d/fonts/Font.h"
#include "graphics2d/fonts/FontImage.h"
#include "graphics2d/fonts/FontTestSupport.h"
#include "platform/linux/files/FilePaths.h"
#include <orbix/Fonts.h>
#include <orbix/Text.h>

namespace orbix {
namespace {

namespace fs = std::filesystem;

// The fixture's canvas maps 1.875 virtual units to one window pixel on both axes.
constexpr float kPerPixel = 1.875f;
// Text size 100 renders at round(100 / 1.875) = 53 pixels.
constexpr int kPixelSize = 53;

// Columns of the window (within a band of rows) that hold red ink, as runs.
struct InkRun {
    // Since both ends count, a run is right - left + 1 columns wide and a single column has left
    // equal to right.
    int left, right; // inclusive
};

// Draws red texts in a real window and finds them again by reading pixels back. Each test gets a
// temporary folder tree with its own media folder, so font files can be written there without
// touching the real ones. Most drawing tests follow one path: RedText, Clear, DrawFrame, then
// InkColumns, whose runs are compared with what FreeType renders at the same pixel size.
class VectorFontText : public test::RenderFixture {
  protected:
    void SetUp() override {
        test::RenderFixture::SetUp();
        previousFolder_ = fs::current_path();
        char pattern[] = "/tmp/orbix-fonts-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array rather than
        // a literal.
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ + "/bin/media");
        SetCurrentFolder("media/");
        BuildFoldersFrom(root_ + "/bin/zindral", root_ + "/data");
        // Created last, so reports from the set-up itself do not count against tests that expect
        // none.
        reports_ = std::make_unique<test::ReportCollector>();
    }
    void TearDown() override {
        test::RenderFixture::TearDown();
        reports_.reset();
        // The working folder is restored before the tree is deleted, so the process is not left
        // standing in a folder that no longer exists.
        fs::current_path(previousFolder_);
        fs::remove_all(root_);
    }

    std::string Media() const { return root_ + "/bin/media/"; }

    // The colour is pure red so that Inked can tell the text from the background by channel.
    // Nothing is drawn here; the caller clears and draws.
    uint32_t RedText(const std::string& s, uint32_t font) {
        uint32_t t = CreateText(s);
        SetTextFont(t, font);
        SetTextSize(t, 100);
        SetTextColor(t, 255, 0, 0, 255);
        SetTextPosition(t, 400, 300);
        return t;
    }

    // Red above 40 drops the faintest anti-aliased edges, and the limits on green and blue reject
    // white or grey pixels.
    bool Inked(int x, int y) {
        auto p = PixelAt(x, y);
        return p[0] > 40 && p[1] < 40 && p[2] < 40;
    }

    // Runs of inked columns between x0 and x1 over rows y0..y1, and the rows the ink spans.
    std::vector<InkRun> InkColumns(int x0, int x1, int y0, int y1, int* top = nullptr,
                                   int* bottom = nullptr) {
        // The upper bounds x1 and y1 are excluded. Inked columns 5, 6 and 9 give the runs {5, 6}
        // and {9, 9}, since one empty column is enough to start a new run.
        std::vector<InkRun> runs;
        // -1 means no ink yet, and is what top and bottom receive when the area is empty. The
        // minimum needs an explicit test for it, or it would stay at -1; the maximum does not.
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            bool any = false;
            for (int y = y0; y < y1; ++y)
                if (Inked(x, y)) {
                    any = true;
                    first = first < 0 ? y : std::min(first, y);
                    last = std::max(last, y);
                }
            if (any && (runs.empty() || runs.back().right != x - 1))
                runs.push_back({x, x});
            else if (any)
                runs.back().right = x;
        }
        if (top) *top = first;
        if (bottom) *bottom = last;
        return runs;
    }

    std::unique_ptr<test::ReportCollector> reports_;
    fs::path previousFolder_;
    std::string root_;
};

TEST_F(VectorFontText, GlyphPixelsLandWhereTheLayoutSays) {
    uint32_t font = LoadFont("DejaVuSans.ttf"); // found among the system fonts
    ASSERT_NE(font, 0u) << (reports_->Reports().empty() ? "" : reports_->Reports()[0]);
    uint32_t t = RedText("I I", font);
    test::ReferenceGlyph i = test::RenderReference('I', kPixelSize);
    test::ReferenceGlyph space = test::RenderReference(' ', kPixelSize);

    // The height is 53 × 1.875 = 99.375 and not the 100 asked for, because the size snaps to whole
    // pixels.
    EXPECT_FLOAT_EQ(GetTextTotalHeight(t), kPixelSize * kPerPixel);
    EXPECT_NEAR(GetTextTotalWidth(t), (2 * i.advance + space.advance) * kPerPixel, 1e-3);
    EXPECT_FLOAT_EQ(GetTextCharX(t, 0), 0);
    EXPECT_FLOAT_EQ(GetTextCharY(t, 0), 0);
    // Index 2 is the second I. The getter gives the pen position, without the glyph's own
    // bitmapLeft.
    EXPECT_NEAR(GetTextCharX(t, 2), (i.advance + space.advance) * kPerPixel, 1e-3);

    Clear();
    DrawFrame();
    const float originX = 400 / kPerPixel; // 213.33 window pixels
    const int originY = PixelY(300);
    int top = 0, bottom = 0;
    // The band reaches well above and below a 53-pixel line, so misplaced ink is measured rather
    // than missed.
    std::vector<InkRun> runs = InkColumns(190, 330, originY - 10, originY + 80, &top, &bottom);
    ASSERT_EQ(runs.size(), 2u) << "two bars, nothing where the space is";
    // The origin falls on a third of a pixel, so an edge may land one column to either side.
    EXPECT_NEAR(runs[0].left, originX + i.bitmapLeft, 1.0);
    EXPECT_NEAR(runs[0].right - runs[0].left + 1, i.width, 1.0);
    EXPECT_NEAR(runs[1].left - runs[0].left, i.advance + space.advance, 1.0);
    EXPECT_NEAR(top, originY + i.ascender - i.bitmapTop, 1.0);
    EXPECT_NEAR(bottom - top + 1, i.rows, 1.0);
    // The middle of a bar is fully covered: exactly the text colour.
    EXPECT_TRUE(
        test::ColourNear(PixelAt((runs[0].left + runs[0].right) / 2, (top + bottom) / 2), {255, 0, 0}, 2));

    // A character moved by hand: the glyph offset is added, and subtracted again by the getter.
    SetTextCharPosition(t, 0, 75, 0);
    EXPECT_FLOAT_EQ(GetTextCharX(t, 0), 75);
    Clear();
    DrawFrame();
    // It now stands right of the other bar.
    runs = InkColumns(190, 330, originY - 10, originY + 80);
    ASSERT_EQ(runs.size(), 2u);
    // 75 units are 75 / 1.875 = 40 window pixels from the text's origin.
    EXPECT_NEAR(runs[1].left, originX + 75 / kPerPixel + i.bitmapLeft, 1.0);
}

TEST_F(VectorFontText, GlyphIsDrawnUprightPixelForPixel) {
    // "R" is asymmetric both ways: a flipped or shifted glyph cannot match.
    uint32_t font = LoadFont("DejaVuSans.ttf");
    RedText("R", font);
    test::ReferenceGlyph r = test::RenderReference('R', kPixelSize);
    // Guards against an empty reference, with which the comparison loops below would pass without
    // comparing anything.
    ASSERT_GT(r.width, 10);
    Clear();
    DrawFrame();
    int top = 0, bottom = 0;
    std::vector<InkRun> runs = InkColumns(190, 300, PixelY(300) - 10, PixelY(300) + 80, &top, &bottom);
    ASSERT_EQ(runs.size(), 1u);
    // The reference's own ink box (same threshold) anchors the comparison.
    int refLeft = r.width, refTop = r.rows;
    // The ink box starts at the far corner, outside the bitmap, so the first pixel over the
    // threshold replaces it. The threshold has to match the one in Inked, or the two boxes would
    // be anchored on different pixels.
    for (int y = 0; y < r.rows; ++y)
        for (int x = 0; x < r.width; ++x)
            if (r.coverage[static_cast<size_t>(y) * r.width + x] > 40)
                refLeft = std::min(refLeft, x), refTop = std::min(refTop, y);
    int worst = 0;
    for (int y = 0; y < r.rows; ++y)
        for (int x = 0; x < r.width; ++x) {
            // Lines up the two ink boxes: with ink starting at window column 218 and at bitmap
            // column 1, bitmap column 0 is read at 217. The red channel can be compared with
            // coverage directly because the text is full red.
            int drawn = PixelAt(runs[0].left - refLeft + x, top - refTop + y)[0];
            worst = std::max(worst, std::abs(drawn - r.coverage[static_cast<size_t>(y) * r.width + x]));
        }
    EXPECT_LE(worst, 3) << "drawn coverage differs from FreeType's";
}

TEST_F(VectorFontText, BoldWidensEveryGlyphByItsShare) {
    uint32_t font = LoadFont("raw:" + std::string(test::kDejaVuSans));
    ASSERT_NE(font, 0u);
    uint32_t t = RedText("I", font);
    const int originY = PixelY(300);
    Clear();
    DrawFrame();
    // Regular ink and width are measured before the switch, as the same text is then redrawn in
    // bold.
    std::vector<InkRun> regular = InkColumns(190, 300, originY - 10, originY + 80);
    float regularWidth = GetTextTotalWidth(t);
    SetTextBold(t, 1);
    Clear();
    DrawFrame();
    std::vector<InkRun> bold = InkColumns(190, 300, originY - 10, originY + 80);
    ASSERT_EQ(regular.size(), 1u);
    ASSERT_EQ(bold.size(), 1u);
    // ceil(53 / 30) = 2 more columns of ink, and 2 pixels more advance.
    const int extra = 2;
    // Both sides leave out the + 1 of an inclusive width, so it cancels.
    EXPECT_EQ(bold[0].right - bold[0].left, regular[0].right - regular[0].left + extra);
    // 2 pixels are 2 × 1.875 = 3.75 units.
    EXPECT_NEAR(GetTextTotalWidth(t), regularWidth + extra * kPerPixel, 1e-3);

    // One bold character of two; a new string clears the per-character flags.
    SetTextBold(t, 0);
    SetTextString(t, "II");
    float plain = GetTextTotalWidth(t);
    SetTextCharBold(t, 1, 1);
    EXPECT_NEAR(GetTextTotalWidth(t), plain + extra * kPerPixel, 1e-3);
    // The string is the same as before, yet setting it still clears the bold flag, so the width
    // drops back.
    SetTextString(t, "II");
    EXPECT_NEAR(GetTextTotalWidth(t), plain, 1e-3);
    SetTextCharBold(t, 7, 1); // beyond the string: ignored
    EXPECT_TRUE(reports_->Reports().empty());
}

TEST_F(VectorFontText, SizeFollowsTheDevicePixelGrid) {
    uint32_t font = LoadFont("DejaVuSans.ttf");
    uint32_t t = RedText("I", font);
    EXPECT_FLOAT_EQ(GetTextTotalHeight(t), 53 * kPerPixel);
    EXPECT_NEAR(GetTextTotalWidth(t), test::RenderReference('I', 53).advance * kPerPixel, 1e-3);
    // Twice the window pixels for the same canvas: the glyphs are rendered again at 107 pixels.
    Display().usedWidth = 2048;
    Display().usedHeight = 1152;
    DrawText(t);
    // 100 / 0.9375 = 106.67 rounds up to 107 pixels, which is 100.3125 units: snapping can make a
    // text slightly taller than asked as well as shorter.
    EXPECT_FLOAT_EQ(GetTextTotalHeight(t), 107 * 0.9375f);
    EXPECT_NEAR(GetTextTotalWidth(t), test::RenderReference('I', 107).advance * 0.9375f, 1e-3);
}

TEST_F(VectorFontText, LoadFailuresAreReportedAndLeaveNoFont) {
    std::vector<uint8_t> dejavu = test::ReadBytes(test::kDejaVuSans);
    ASSERT_GT(dejavu.size(), 10000u);
    std::vector<uint8_t> noise(5000);
    uint32_t seed = 12345;
    // A fixed seed gives the same bytes on every run. The arithmetic wraps in 32 bits, and the top
    // byte is taken because the low bits of such a generator repeat quickly.
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    test::WriteBytes(Media() + "fonts/noise.ttf", noise);
    test::WriteBytes(Media() + "fonts/truncated.ttf",
                     std::vector<uint8_t>(dejavu.begin(), dejavu.begin() + 3000));
    test::WriteBytes(Media() + "fonts/empty.ttf", {});

    struct Case {
        std::string name, message;
    };
    // The first path with dots leads back to a file that exists in the media folder, so its
    // message shows that the name is refused for its form, not for a missing file.
    const std::vector<Case> cases = {
        {"nofont.ttf",
         "Failed to load font nofont.ttf, could not find it in the media folder nor in the system fonts"},
        {"fonts/noise.ttf", "Failed to load font fonts/noise.ttf - the file is not a font"},
        {"fonts/truncated.ttf", "Failed to load font fonts/truncated.ttf - the file is not a font"},
        {"fonts/empty.ttf", "Failed to load font fonts/empty.ttf - the file is not a font"},
        {"../bin/media/fonts/noise.ttf",
         "Failed to load font ../bin/media/fonts/noise.ttf - the file name may not leave the font folders"},
        {"fonts/../../DejaVuSans.ttf",
         "Failed to load font fonts/../../DejaVuSans.ttf - the file name may not leave the font folders"},
    };
    // Each name is loaded twice, once for a returned ID and once under ID 7, hence two reports per
    // case. Neither call may leave a font behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports_->Clear();
        EXPECT_EQ(LoadFont(c.name), 0u);
        LoadFont(7, c.name);
        EXPECT_EQ(GetFontExists(7), 0);
        EXPECT_EQ(Fonts().Count(), 0);
        ASSERT_EQ(reports_->Reports().size(), 2u);
        EXPECT_EQ(reports_->Reports()[0], c.message);
    }

    // A file of that name among the system fonts that FreeType refuses.
    const char* home = std::getenv("HOME");
    // The value is copied because setenv may invalidate the string getenv returned. The old
    // pointer is used afterwards only to tell an unset HOME from a set one.
    std::string savedHome = home ? home : "";
    // Moves the user's font folder into the temporary tree, so the broken font is found as a
    // system font without writing to the real home.
    setenv("HOME", (root_ + "/home").c_str(), 1);
    test::WriteBytes(root_ + "/home/.local/share/fonts/orbix-broken.ttf", noise);
    reports_->Clear();
    EXPECT_EQ(LoadFont("orbix-broken.ttf"), 0u);
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_TRUE(reports_->Saw("Failed to load font orbix-broken.ttf from the system fonts"));

    // IDs: zero, taken; a copy in the media folder is taken before the system's.
    test::WriteBytes(Media() + "fonts/mine.ttf", dejavu);
    reports_->Clear();
    LoadFont(0, "fonts/mine.ttf");
    EXPECT_TRUE(reports_->Saw("Failed to load font 0 - ID must be greater than 0"));
    LoadFont(5, "fonts/mine.ttf");
    EXPECT_EQ(GetFontExists(5), 1);
    LoadFont(5, "fonts/mine.ttf");
    EXPECT_TRUE(reports_->Saw("Failed to load font 5 - ID already exists"));
    // IDs handed out by the library start at 100001, which keeps them clear of small ones chosen
    // by the caller such as 5.
    EXPECT_GE(LoadFont("fonts/mine.ttf"), 100001u);
    DeleteFont(5);
    EXPECT_EQ(GetFontExists(5), 0);
    DeleteFont(5); // unknown IDs are ignored
}

TEST_F(VectorFontText, FontCutShortOfItsLastTablesStillDrawsSafely) {
    // FreeType opens a copy missing only its last bytes; glyphs it can no longer read stay empty.
    std::vector<uint8_t> dejavu = test::ReadBytes(test::kDejaVuSans);
    dejavu.resize(dejavu.size() * 95 / 100);
    test::WriteBytes(Media() + "fonts/cut.ttf", dejavu);
    uint32_t font = LoadFont("fonts/cut.ttf");
    ASSERT_NE(font, 0u);
    // Covers printable ASCII, then two- and three-byte UTF-8 characters, a tab and a newline, so
    // that many different glyphs are requested from the shortened file.
    std::string every;
    for (int c = 32; c < 127; ++c)
        every += static_cast<char>(c);
    every += "\xc3\xa9\xc3\xb1\xe2\x82\xac\xe2\x84\xa2\t\n";
    uint32_t t = RedText(every, font);
    SetTextMaxWidth(t, 1500);
    Clear();
    DrawFrame();
    EXPECT_GT(GetTextTotalWidth(t), 0);
    // A glyph that cannot be read is not an error for the text: it raises no report.
    EXPECT_TRUE(reports_->Reports().empty());
}

TEST_F(VectorFontText, DeletingAFontInUseTurnsItsTextsBackToFontImages) {
    uint32_t font = LoadFont("DejaVuSans.ttf");
    uint32_t t = RedText("I I", font);
    uint32_t other = RedText("II", font);
    Clear();
    DrawFrame();
    // Without glyphs in a page now, the count of zero after the deletion would prove nothing.
    ASSERT_GT(FontImagePageCount(), 0);
    DeleteFont(font);
    EXPECT_TRUE(reports_->Saw("Deleted font whilst it is still in use, this could cause a crash"));
    EXPECT_EQ(GetFontExists(font), 0);
    EXPECT_EQ(FontImagePageCount(), 0) << "the texts let go of every glyph";
    // Both texts shared the font, so both have to be switched. Their height goes from 99.375 to
    // the full 100, as the bitmap font does not snap to pixels.
    for (uint32_t id : {t, other}) {
        EXPECT_EQ(Texts().Find(id)->GetFont(), nullptr);
        EXPECT_FLOAT_EQ(GetTextTotalHeight(id), 100) << "back on the bitmap font at the full size";
    }
    // The texts still draw, from the default font images.
    SetTextPosition(other, 400, 600);
    Clear();
    DrawFrame();
    // The other text was moved down to 600, so ink in these rows can only belong to the first one.
    EXPECT_FALSE(InkColumns(190, 400, PixelY(300), PixelY(400)).empty());
    // Changing and deleting a text after its font is gone checks that it holds nothing of the old
    // font.
    SetTextString(t, "changed");
    DeleteText(t);
}

TEST_F(VectorFontText, FontChoiceReportsAndSwitches) {
    uint32_t font = LoadFont("DejaVuSans.ttf");
    uint32_t t = CreateText("I");
    SetTextSize(t, 100);
    SetTextFont(t, 77);
    EXPECT_TRUE(reports_->Saw("Failed to set text font - Font 77 does not exist"));
    SetTextFont(999, font);
    EXPECT_TRUE(reports_->Saw("Text 999 does not exist"));
    // Neither failed call changed the text, which is still on the bitmap font at exactly 100.
    EXPECT_FLOAT_EQ(GetTextTotalHeight(t), 100);

    SetTextFont(t, font);
    EXPECT_FLOAT_EQ(GetTextTotalHeight(t), 53 * kPerPixel);
    // A font image takes the text off the vector font.
    SetTextFontImage(t, 0);
    EXPECT_EQ(Texts().Find(t)->GetFont(), nullptr);
    EXPECT_FLOAT_EQ(GetTextTotalHeight(t), 100);
    // Leaving the vector font gives its glyphs back at once, without waiting for the next draw.
    EXPECT_EQ(FontImagePageCount(), 0);
    reports_->Clear();
    DeleteFont(font);
    EXPECT_TRUE(reports_->Reports().empty()) << "no text uses the font any more";
}

TEST_F(VectorFontText, NewTextsStartOnTheBuiltInFontWhenAsked) {
    UseNewDefaultFonts(1);
    uint32_t vector = CreateText("I");
    SetTextSize(vector, 100);
    // The switch is read when a text is created, so turning it off here leaves the first text on
    // the built-in font.
    UseNewDefaultFonts(0);
    uint32_t bitmap = CreateText("I");
    SetTextSize(bitmap, 100);
    EXPECT_NE(Texts().Find(vector)->GetFont(), nullptr);
    EXPECT_EQ(Texts().Find(bitmap)->GetFont(), nullptr);
    EXPECT_FLOAT_EQ(GetTextTotalHeight(vector), 53 * kPerPixel);
    EXPECT_NEAR(GetTextTotalWidth(vector), test::RenderReference('I', 53).advance * kPerPixel, 1e-3);
    EXPECT_FLOAT_EQ(GetTextTotalHeight(bitmap), 100);
    SetTextColor(vector, 255, 0, 0, 255);
    SetTextPosition(vector, 400, 300);
    Clear();
    DrawFrame();
    EXPECT_EQ(InkColumns(190, 300, PixelY(300) - 10, PixelY(300) + 80).size(), 1u);
}

TEST_F(VectorFontText, DeletingTextsAndResetReleaseGlyphsAndSizes) {
    uint32_t font = LoadFont("DejaVuSans.ttf");
    uint32_t t = RedText("Hello", font);
    // Nothing has been drawn yet: setting up the text on the font is enough to place its glyphs.
    ASSERT_GT(FontImagePageCount(), 0);
    EXPECT_EQ(Fonts().Find(font)->SizeCount(), 1);
    DeleteText(t);
    EXPECT_EQ(FontImagePageCount(), 0);
    // The size goes with its last text, while the font itself stays loaded and can still be found
    // by ID.
    EXPECT_EQ(Fonts().Find(font)->SizeCount(), 0);

    // A live text and the print text both hold the font when the reset comes. They must let go
    // before the fonts are deleted, or a report of a font still in use would appear.
    RedText("again", font);
    SetPrintFont(static_cast<int>(font));
    ResetGraphics2D();
    EXPECT_EQ(Fonts().Count(), 0);
    EXPECT_EQ(FontImagePageCount(), 0);
    // The message is built only when the check fails, which is when there is a first report to
    // index.
    EXPECT_TRUE(reports_->Reports().empty()) << reports_->Reports()[0];
}

TEST_F(VectorFontText, PrintTextDrawsWithTheChosenFont) {
    SetPrintFont(77);
    EXPECT_TRUE(reports_->Saw("Failed to set Print font, font 77 does not exist"));
    uint32_t font = LoadFont("DejaVuSans.ttf");
    SetPrintFont(static_cast<int>(font));
    Print("I");
    Clear();
    // The print text is drawn by its own call, not by DrawFrame, and takes its glyphs from the
    // chosen font.
    RenderDebugPrint();
    EXPECT_GT(FontImagePageCount(), 0) << "the print text's glyph sits in a font image";
    reports_->Clear();
    DeleteFont(font);
    EXPECT_TRUE(reports_->Saw("Deleted font whilst it is still in use, this could cause a crash"));
    // Printing again after the deletion shows that the print text no longer refers to the deleted
    // font.
    Print("I");
    RenderDebugPrint(); // back on the default font images
    EXPECT_EQ(FontImagePageCount(), 0);

    uint32_t second = LoadFont("DejaVuSans.ttf");
    SetPrintFont(static_cast<int>(second));
    // Font 0 detaches the print text, so deleting the second font finds no user and stays quiet.
    SetPrintFont(0);
    reports_->Clear();
    DeleteFont(second);
    EXPECT_TRUE(reports_->Reports().empty());
}

TEST_F(VectorFontText, CharacterAngleAndColourGetters) {
    uint32_t t = CreateText("AB");
    SetTextCharAngle(t, 1, 30);
    SetTextCharColor(t, 1, 10, 20, 30, 40);
    // Only green is set for character 0; its red must keep the starting value of 255.
    SetTextCharColorGreen(t, 0, 128);
    SetTextCharAngleRad(t, 0, 1.0f);
    struct Case {
        const char* name;
        float got, want;
    };
    // The getters run while this list is built, before the first check. For "AB" the valid indices
    // are 0 and 1, so 2 and -1 give 0.
    const std::vector<Case> cases = {
        {"angle in degrees", GetTextCharAngle(t, 1), 30},
        {"angle in radians", GetTextCharAngleRad(t, 1), 30 * 3.1415927f / 180},
        {"radians set directly", GetTextCharAngleRad(t, 0), 1.0f},
        {"red", static_cast<float>(GetTextCharColorRed(t, 1)), 10},
        {"green", static_cast<float>(GetTextCharColorGreen(t, 1)), 20},
        {"blue", static_cast<float>(GetTextCharColorBlue(t, 1)), 30},
        {"alpha", static_cast<float>(GetTextCharColorAlpha(t, 1)), 40},
        {"one channel changed", static_cast<float>(GetTextCharColorGreen(t, 0)), 128},
        {"others kept", static_cast<float>(GetTextCharColorRed(t, 0)), 255},
        {"index past the end", GetTextCharAngle(t, 2), 0},
        {"negative index", static_cast<float>(GetTextCharColorAlpha(t, -1)), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-4) << c.name;
    EXPECT_TRUE(reports_->Reports().empty()) << "bad indices are ignored quietly";
    // An unknown text ID also gives 0 but, unlike a bad index, is reported.
    EXPECT_EQ(GetTextCharColorBlue(999, 0), 0);
    EXPECT_TRUE(reports_->Saw("Text 999 does not exist"));
    reports_->Clear();
    EXPECT_EQ(GetTextCharAngleRad(998, 0), 0);
    EXPECT_TRUE(reports_->Saw("Text 998 does not exist"));
}

} // namespace
} // namespace orbix

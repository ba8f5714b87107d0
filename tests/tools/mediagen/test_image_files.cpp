// Every picture of the media folder: format, size, and the properties the game needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "MediaReader.h"

namespace {

using mediatest::LoadPicture;
using mediatest::MediaPath;
using mediatest::Picture;

// One expected picture. A positive width demands exactly this size, 0 a square texture, and -1
// leaves the size open, so that the file just has to exist, match its extension and decode.
struct ImageCase {
    const char* path;
    int width, height; // 0 = a square tunnel texture of 512 or 1024
};

// Each row runs as a test of its own, so one bad file does not hide the result of another.
const ImageCase kImages[] = {
    {"title-screen.png", 1920, 1080},
    {"icon.png", 64, 64},
    {"sprites/vambelia.png", -1, -1},
    {"sprites/stars.png", -1, -1},
    {"sprites/gui-pause-box.png", -1, -1},
    {"sprites/gui-resume-button.png", -1, -1},
    {"sprites/gui-restart-button.png", -1, -1},
    {"sprites/gui-quit-button.png", -1, -1},
    {"sprites/gui-options-button.png", -1, -1},
    {"sprites/gui-invert-unchecked.png", -1, -1},
    {"sprites/gui-invert-checked.png", -1, -1},
    {"sprites/healthbar.png", 1010, 50},
    {"sprites/crosshair-sprite.png", -1, -1},
    {"sprites/explode.png", 2048, 2048},
    {"sprites/particle.png", -1, -1},
    {"sprites/explode-particle.png", -1, -1},
    {"sprites/bolt-particle.png", -1, -1},
    {"fonts/zorl-font-white.png", -1, -1},
    {"fonts/zorl-font-solid.png", -1, -1},
    {"textures/holodeck-texture.png", 0, 0},
    {"textures/holodeck2-texture.png", 0, 0},
    {"textures/iron-texture.png", 0, 0},
    {"textures/electronic-texture.jpg", 0, 0},
    {"textures/bark-texture.jpg", 0, 0},
    {"textures/stone-wall-texture.jpg", 0, 0},
    {"textures/wicker-texture.png", 0, 0},
    {"textures/circle-grid-texture.png", 0, 0},
    {"textures/stone-cladding-texture.jpg", 0, 0},
    {"textures/stone-cladding-windows-texture.png", 0, 0},
    {"textures/concrete1-texture.jpg", 0, 0},
    {"textures/concrete1-windows-texture.png", 0, 0},
    {"textures/concrete2-texture.jpg", 0, 0},
    {"textures/concrete2-windows-texture.png", 0, 0},
    {"textures/metal-plate-texture.jpg", 0, 0},
    {"textures/metal-plate-windows-texture.png", 0, 0},
    {"textures/stone-cladding-blue-texture.jpg", 0, 0},
    {"textures/stacked-slabs-texture.jpg", 0, 0},
    {"textures/cobblestone-texture.jpg", 0, 0},
    {"textures/boss-texture.png", -1, -1},
    {"textures/weapon-texture.jpg", -1, -1},
    {"textures/damagedwall-texture.jpg", -1, -1},
    {"textures/coin-texture.jpg", -1, -1},
    {"textures/gem-texture.png", -1, -1},
    {"textures/heart-texture.png", -1, -1},
    {"textures/shield-texture.png", -1, -1},
    {"textures/boss-drop-texture.png", -1, -1},
    {"textures/enemy-ship1-texture.jpg", -1, -1},
    {"textures/wasp-hunter-texture.jpg", -1, -1},
};

class MediaImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(MediaImages, DecodesInTheFormatItsNameSaysWithTheRightSize) {
    const ImageCase& c = GetParam();
    std::vector<uint8_t> bytes = mediatest::ReadFileBytes(MediaPath(c.path));
    // A missing file reads as zero bytes. Stopping here also keeps the signature checks below
    // within the vector.
    ASSERT_GE(bytes.size(), 8u) << c.path << " is missing";
    std::string name = c.path;
    // A PNG signature holds the letters PNG in bytes 1 to 3, while a JPEG starts with FF D8.
    // Checking the bytes catches a file saved in one format under the other's extension.
    if (name.substr(name.size() - 4) == ".png")
        EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG") << c.path;
    else
        EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << c.path << " is not a JPEG";
    Picture picture = LoadPicture(MediaPath(c.path));
    ASSERT_GT(picture.width, 0) << c.path << " does not decode";
    if (c.width > 0) {
        EXPECT_EQ(picture.width, c.width) << c.path;
        EXPECT_EQ(picture.height, c.height) << c.path;
    } else if (c.width == 0) {
        // 512 x 512 and 1024 x 1024 pass; 512 x 1024 fails here, and 256 x 256 fails on the next
        // line.
        EXPECT_EQ(picture.width, picture.height) << c.path;
        EXPECT_TRUE(picture.width == 512 || picture.width == 1024) << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(All, MediaImages, ::testing::ValuesIn(kImages));

// Mean absolute RGB difference between two rows (or two columns).
double LineDifference(const Picture& p, int a, int b, bool rows) {
    double sum = 0;
    int n = rows ? p.width : p.height;
    for (int i = 0; i < n; ++i) {
        const uint8_t* pa = rows ? p.At(i, a) : p.At(a, i);
        const uint8_t* pb = rows ? p.At(i, b) : p.At(b, i);
        for (int c = 0; c < 3; ++c)
            sum += std::abs(pa[c] - pb[c]);
    }
    // Averaged over three channels and n pixels, so the result stays on the 0 to 255 scale
    // whatever the picture's size. Two rows that differ by 6 in red alone give 2.0. Alpha is not
    // counted.
    return sum / (3.0 * n);
}

class SeamlessTiles : public ::testing::TestWithParam<const char*> {};

TEST_P(SeamlessTiles, EdgesContinueAcrossTheWrap) {
    Picture p = LoadPicture(MediaPath(GetParam()));
    // Also stops on a picture that failed to decode, before any pixel is read.
    ASSERT_GT(p.width, 16);
    for (bool rows : {true, false}) {
        int size = rows ? p.height : p.width;
        // The step across the wrap must be no larger than the steps inside the picture
        // (mortar lines and seams included); a picture that does not tile jumps there.
        double largestInside = 0;
        // Covers the size - 1 neighbouring pairs inside the picture. The pair across the wrap is
        // left out, since it is the one being judged.
        for (int k = 0; k < size - 1; ++k)
            largestInside = std::max(largestInside, LineDifference(p, k, k + 1, rows));
        // The last line and the first become neighbours when the texture repeats.
        double seam = LineDifference(p, size - 1, 0, rows);
        // The 2 levels of slack matter for a nearly flat picture: with largestInside at 0.5, a
        // seam of 2.4 still passes and one of 3 fails.
        EXPECT_LE(seam, largestInside + 2) << GetParam() << (rows ? " top/bottom" : " left/right") << " seam "
                                           << seam << " vs " << largestInside;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Textures, SeamlessTiles,
    ::testing::Values("textures/holodeck-texture.png", "textures/holodeck2-texture.png",
                      "textures/iron-texture.png", "textures/electronic-texture.jpg",
                      "textures/bark-texture.jpg", "textures/stone-wall-texture.jpg",
                      "textures/wicker-texture.png", "textures/circle-grid-texture.png",
                      "textures/stone-cladding-texture.jpg", "textures/stone-cladding-windows-texture.png",
                      "textures/concrete1-texture.jpg", "textures/concrete1-windows-texture.png",
                      "textures/concrete2-texture.jpg", "textures/concrete2-windows-texture.png",
                      "textures/metal-plate-texture.jpg", "textures/metal-plate-windows-texture.png",
                      "textures/stone-cladding-blue-texture.jpg", "textures/stacked-slabs-texture.jpg",
                      "textures/cobblestone-texture.jpg", "textures/boss-texture.png", "sprites/stars.png"));

// Share of pixels whose alpha is exactly 0; half-transparent ones do not count as clear. An empty
// picture divides zero by zero and gives NaN.
double TransparentShare(const Picture& p) {
    size_t clear = 0;
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
    for (size_t i = 3; i < p.rgba.size(); i += 4)
        clear += p.rgba[i] == 0;
    return static_cast<double>(clear) / (p.rgba.size() / 4);
}

class WindowedTextures : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowedTextures, HaveClearOpeningsInsideSolidEdges) {
    Picture p = LoadPicture(MediaPath(GetParam()));
    ASSERT_GT(p.width, 0);
    // The two bounds below want more than a twentieth of the picture open but less than half, so
    // neither a missing cut-out nor a mostly empty wall passes.
    double share = TransparentShare(p);
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.5);
    // One index walks the top row and the left column together, which needs a picture at least as
    // high as it is wide. The image table asks for square ones.
    for (int i = 0; i < p.width; ++i) {
        EXPECT_EQ(p.At(i, 0)[3], 255);
        EXPECT_EQ(p.At(0, i)[3], 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Textures, WindowedTextures,
                         ::testing::Values("textures/stone-cladding-windows-texture.png",
                                           "textures/concrete1-windows-texture.png",
                                           "textures/concrete2-windows-texture.png",
                                           "textures/metal-plate-windows-texture.png"));

// A file that does not decode fails here too: its share is NaN, which does not equal 0.0.
TEST(PlainTextures, AreOpaque) {
    for (const char* path : {"textures/holodeck-texture.png", "textures/iron-texture.png",
                             "textures/wicker-texture.png", "textures/boss-texture.png", "title-screen.png"})
        EXPECT_EQ(TransparentShare(LoadPicture(MediaPath(path))), 0.0) << path;
}

// Share of a frame's pixels that are clearly visible, and their mean colour.
struct FrameStats {
    // From 0 to 1. The colour means below are taken over the covered pixels alone and stay 0 when
    // there are none.
    double covered = 0;
    double red = 0, blue = 0;
};

// Frames lie row by row, eight to a row, 256 pixels square. Index 50 is column 2, row 6, so its
// corner is at 512, 1536. The index must be 0 to 63 and the sheet 2048 pixels on each side, as At
// does not check bounds.
FrameStats Frame(const Picture& sheet, int index) {
    FrameStats s;
    int ox = (index % 8) * 256, oy = (index / 8) * 256;
    size_t n = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint8_t* p = sheet.At(ox + x, oy + y);
            // Faint pixels, below about a quarter of full alpha, count neither as covered nor
            // towards the colour, so a thin halo does not distort the means.
            if (p[3] < 64) continue;
            ++n;
            s.red += p[0];
            s.blue += p[2];
        }
    }
    // 65536 is 256 x 256, the pixels of one frame; 16384 visible ones give 0.25.
    s.covered = n / 65536.0;
    // Without the test an empty frame would divide by zero and turn its means into NaN.
    if (n) s.red /= n, s.blue /= n;
    return s;
}

TEST(ExplosionSheet, FireballGrowsTurnsToSmokeAndFades) {
    Picture sheet = LoadPicture(MediaPath("sprites/explode.png"));
    ASSERT_EQ(sheet.width, 2048);
    // Samples the start, the third row, the seventh row and the final cell of the 8 x 8 sheet.
    FrameStats first = Frame(sheet, 0), growing = Frame(sheet, 16), late = Frame(sheet, 50),
               last = Frame(sheet, 63);
    EXPECT_GT(first.covered, 0.0);
    // Growth is relative: a first frame covering 0.05 needs more than 0.10 here. The check above
    // rules out an empty start, which would make this one almost meaningless.
    EXPECT_GT(growing.covered, first.covered * 2);
    EXPECT_GT(first.red, first.blue + 60) << "starts as fire";
    // Grey has about equal red and blue, so a small gap in either direction passes, while the fire
    // above must lean clearly to red.
    EXPECT_LT(std::abs(late.red - late.blue), 40) << "ends as grey smoke";
    // Allows up to 655 visible pixels of the frame's 65536.
    EXPECT_LT(last.covered, 0.01) << "fades out";
}

// Each frame must have a fully transparent ring one pixel wide, so a filtered read just across a
// frame's border picks up no colour from its neighbour.
TEST(ExplosionSheet, FramesDoNotBleedIntoEachOther) {
    Picture sheet = LoadPicture(MediaPath("sprites/explode.png"));
    ASSERT_EQ(sheet.width, 2048);
    for (int i = 0; i < 2048; ++i) {
        // For edge 256 the four checks cover rows and columns 256 and 511, the first and last
        // lines of the second frame. ASSERT ends the test at the first stray pixel instead of
        // reporting thousands.
        for (int edge = 0; edge < 2048; edge += 256) {
            ASSERT_EQ(sheet.At(i, edge)[3], 0) << "row " << edge << " at " << i;
            ASSERT_EQ(sheet.At(edge, i)[3], 0) << "column " << edge << " at " << i;
            ASSERT_EQ(sheet.At(i, edge + 255)[3], 0) << "row " << edge + 255 << " at " << i;
            ASSERT_EQ(sheet.At(edge + 255, i)[3], 0) << "column " << edge + 255 << " at " << i;
        }
    }
}

TEST(HealthBarFrame, LeavesTheBarAreaClear) {
    Picture frame = LoadPicture(MediaPath("sprites/healthbar.png"));
    ASSERT_EQ(frame.width, 1010);
    // The 950 x 40 bar is drawn 30 right of and 5 below the frame's corner.
    for (int y = 5; y < 45; ++y)
        for (int x = 30; x < 980; x += 7)
            ASSERT_EQ(frame.At(x, y)[3], 0) << x << "," << y;
    // Sample points above, below and left of the bar area; the frame is 50 high, so y 47 lies in
    // its lower border.
    EXPECT_EQ(frame.At(500, 2)[3], 255);
    EXPECT_EQ(frame.At(500, 47)[3], 255);
    EXPECT_EQ(frame.At(15, 10)[3], 255);
}

TEST(MenuButtons, FitSideBySideAt275UnitSpacing) {
    for (const char* path : {"sprites/gui-resume-button.png", "sprites/gui-restart-button.png",
                             "sprites/gui-quit-button.png", "sprites/gui-options-button.png"}) {
        Picture button = LoadPicture(MediaPath(path));
        ASSERT_GT(button.width, 0) << path;
        // With centres 275 apart, buttons exactly 275 wide touch without overlapping.
        EXPECT_LE(button.width, 275) << path;
        EXPECT_GT(button.width, 150) << path;
    }
    Picture box = LoadPicture(MediaPath("sprites/gui-pause-box.png"));
    // Centred on 960, the box reaches past the outer buttons (700 - 125 and 1250 + 125).
    EXPECT_GE(box.width / 2, 960 - 575);
    // Centred on y 340, it reaches below OPTIONS, centred on y 450 under the row.
    const Picture options = LoadPicture(MediaPath("sprites/gui-options-button.png"));
    // With an OPTIONS button 60 high the right side is 480, so the box would have to be at least
    // 280 high.
    EXPECT_GE(340 + box.height / 2, 450 + options.height / 2);
}

TEST(ParticleSprites, SoftDotsFadeToTransparentEdges) {
    for (const char* path :
         {"sprites/particle.png", "sprites/explode-particle.png", "sprites/bolt-particle.png"}) {
        Picture p = LoadPicture(MediaPath(path));
        ASSERT_GT(p.width, 0) << path;
        EXPECT_GT(p.At(p.width / 2, p.height / 2)[3], 200) << path;
        EXPECT_EQ(p.At(0, 0)[3], 0) << path;
        // The middle of the right edge is where a round dot that is too large gets cut off; the
        // corner alone would stay clear even then.
        EXPECT_EQ(p.At(p.width - 1, p.height / 2)[3], 0) << path;
    }
}

} // namespace

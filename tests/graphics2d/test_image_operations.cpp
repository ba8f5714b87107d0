// Image operations on a real renderer: capture, copy, resize, save, masks, colour keys,
// scaled loading, the pre-cache worker and header sizes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Graphics2DTestImages.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageCacher.h"
#include "graphics2d/ImageFileMakers.h"
#include "graphics2d/ImageOperations.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/codecs/JpegCodec.h"
#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/files/FilePaths.h"
#include <orbix/Images.h>
#include <orbix/Sprites.h>

namespace orbix {
namespace {

namespace fs = std::filesystem;
using Rgba = std::array<int, 4>;

// The list is a function-local static, so it exists from its first use and is shared by the
// callbacks that SetUp installs and by Reported and AllReports. SetUp empties it, so a test on the
// fixture doesn't see messages left by the one before.
std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

// Takes the place of the normal sink during a test, so expected failures print nothing here. The
// messages are gathered through the callbacks instead.
void QuietSink(const char*) {}

// Red, green, blue and alpha widened to int, so expected colours can be written as plain ints and
// a failed comparison prints numbers.
Rgba At(const PixelBuffer& p, uint32_t x, uint32_t y) {
    const uint8_t* px = p.Pixel(x, y);
    return {px[0], px[1], px[2], px[3]};
}

// Every pixel different, rows and columns told apart, alpha varied.
PixelBuffer Pattern(uint32_t w, uint32_t h) {
    PixelBuffer p;
    p.Allocate(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* px = p.Pixel(x, y);
            // Pixel (2, 1) becomes (50, 35, 200, 235). The casts wrap at 256, so red repeats no
            // value only up to x = 12 and green only up to y = 8; the tests stay at 8x8 or less.
            px[0] = static_cast<uint8_t>(20 * x + 10), px[1] = static_cast<uint8_t>(30 * y + 5);
            px[2] = static_cast<uint8_t>((x + y) % 2 ? 200 : 50), px[3] = static_cast<uint8_t>(255 - 10 * x);
        }
    return p;
}

// Flat blocks, `top` over `bottom`, so even JPEG keeps the colours near their centres.
PixelBuffer TwoBlocks(uint32_t w, uint32_t h, Rgba top, Rgba bottom) {
    PixelBuffer p;
    p.Allocate(w, h);
    // The halves split at h / 2 in integers: a 4-row image has rows 0 and 1 on top, and an odd
    // height would give the extra row to the bottom.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k)
                p.Pixel(x, y)[k] = static_cast<uint8_t>((y < h / 2 ? top : bottom)[k]);
    return p;
}

// Reads the pixels back from the registered image instead of trusting the buffer it was made from.
// A missing image fails the test without stopping it and yields a buffer that was never allocated,
// so a caller that indexes the result depends on the image being there.
PixelBuffer PixelsOf(uint32_t id) {
    PixelBuffer p;
    Image* image = Images().Find(id);
    EXPECT_NE(image, nullptr);
    if (image) {
        EXPECT_TRUE(image->GetPixels(p));
    }
    return p;
}

::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance) {
    // Alpha counts like the colour channels, and the tolerance is inclusive: with 6, a channel may
    // be off by exactly 6. The first channel beyond it fails with both colours printed.
    for (int k = 0; k < 4; ++k)
        if (std::abs(got[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3] << ") want ("
                   << want[0] << "," << want[1] << "," << want[2] << "," << want[3] << ")";
    return ::testing::AssertionSuccess();
}

// Gives each test a private folder tree with separate read and write sides, and turns reports into
// a list the test can search. Working folder, error mode, sink and callbacks are process-wide
// state, so whatever SetUp changes there has to be undone in TearDown or it leaks into later
// tests.
class ImageOperations : public test::RenderFixture {
  protected:
    void SetUp() override {
        test::RenderFixture::SetUp();
        // Remembered before anything below can move the process elsewhere; TearDown returns here.
        previousFolder_ = fs::current_path();
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. root_ then takes its own copy of the finished path.
        char pattern[] = "/tmp/orbix-imgops-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ + "/bin/media");
        SetCurrentFolder("media/");
        // The name zindral at the end of the first path comes back as a folder in WriteMedia, and
        // the media/ set above ends both ReadMedia and WriteMedia. Changing either here means
        // changing those helpers too.
        BuildFoldersFrom(root_ + "/bin/zindral", root_ + "/data");
        SetErrorMode(kErrorReport);
        SetReportSink(&QuietSink);
        Reports().clear();
        // Captures nothing and reaches the list through Reports(), so it stays valid after SetUp
        // returns. Errors and messages land in the same list, and a test can't tell which callback
        // delivered a text.
        auto collect = [](const std::string& m) { Reports().push_back(m); };
        SetErrorCallback(collect);
        SetMessageCallback(collect);
    }
    // The base fixture is torn down while the callbacks and the folders are still in place;
    // anything it reports goes into the list, which the next SetUp clears.
    void TearDown() override {
        test::RenderFixture::TearDown();
        SetErrorCallback(nullptr);
        SetMessageCallback(nullptr);
        SetReportSink(nullptr);
        SetErrorMode(kErrorRecordOnly);
        // The process leaves for its old folder before the tree is deleted, so it can't be left
        // standing in a folder that no longer exists.
        fs::current_path(previousFolder_);
        fs::remove_all(root_);
    }

    std::string ReadMedia() const { return root_ + "/bin/media/"; }
    std::string WriteMedia() const { return root_ + "/data/OrbixApps/zindral/media/"; }

    // Creates the parent folders first, so tests can name nested paths freely, and replaces a file
    // already there. The stream is a temporary that closes at the end of its statement, so the
    // bytes can be read by the very next call.
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static void WriteText(const std::string& path, const std::string& text) {
        WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A file that can't be opened gives an empty vector, not a failure. Callers notice through an
    // emptiness check or because decoding the result fails.
    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // ASSERT_TRUE returns from this helper only: if encoding fails, no file is written and the
    // calling test runs on with the failure recorded.
    static void WritePng(const std::string& path, const PixelBuffer& pixels) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels, png));
        WriteFile(path, png);
    }
    // Compares whole messages, so the trailing space in texts such as "image does not exist " is
    // part of the match. It searches everything since the last clear, so a loop that expects the
    // same text twice must clear the list in between.
    static bool Reported(const std::string& text) {
        for (const std::string& r : Reports())
            if (r == text) return true;
        return false;
    }
    // For failure output; the brackets make trailing spaces and message borders visible.
    static std::string AllReports() {
        std::string all;
        for (const std::string& r : Reports())
            all += "[" + r + "] ";
        return all;
    }

    fs::path previousFolder_;
    // Has no trailing slash, so every path built from it adds its own.
    std::string root_;
};

// --- Saving ---

struct SaveCase {
    const char* name;     // as given to SaveImage
    const char* relative; // where it lands under the write folder's media/ ("" = raw path)
    // Chooses the check: exact pixels with alpha for PNG, near colours with alpha 255 for JPEG.
    bool png;
};

TEST_F(ImageOperations, SaveWritesPngLosslesslyForAnyCaseOfExtensionAndJpegWithoutAlpha) {
    // The half-transparent top tells the formats apart: PNG must bring back 128, while JPEG has no
    // alpha to keep and must still show the unblended 200, 40, 40.
    const Rgba top{200, 40, 40, 128}, bottom{40, 40, 200, 255};
    uint32_t id = test::AddImage(10, TwoBlocks(32, 32, top, bottom));
    const std::string raw = root_ + "/raw/made/here.png";
    const SaveCase cases[] = {
        {"pic.png", "pic.png", true},
        {"pic.PNG", "pic.PNG", true},
        {"deep/folder/pic.jpg", "deep/folder/pic.jpg", false},
        {"pic.jpeg", "pic.jpeg", false},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaveImage(id, c.name);
        std::vector<uint8_t> bytes = ReadFile(WriteMedia() + c.relative);
        ASSERT_FALSE(bytes.empty()) << AllReports();
        PixelBuffer back;
        if (c.png) {
            ASSERT_TRUE(IsPngData(bytes.data(), bytes.size()));
            ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back).ok);
            // Compared with the image's own pixels, so a change made when the image was created
            // would not be blamed on saving.
            EXPECT_EQ(back.rgba, PixelsOf(id).rgba);
        } else {
            ASSERT_TRUE(IsJpegData(bytes.data(), bytes.size()));
            ASSERT_TRUE(DecodeJpeg(bytes.data(), bytes.size(), back).ok);
            // The samples below lie at rows 8 and 24, the middles of the two 16-row blocks, well
            // away from the edge at row 16 where JPEG blurs one colour into the other.
            ASSERT_EQ(back.width, 32u);
            // The alpha of 128 is dropped, not blended into the colour.
            EXPECT_TRUE(Near(At(back, 16, 8), {200, 40, 40, 255}, 6));
            EXPECT_TRUE(Near(At(back, 16, 24), {40, 40, 200, 255}, 6));
        }
    }
    // With the raw: prefix the rest is used as the path itself, outside the media folders. Nothing
    // has made raw/made yet, so the save must create the folders as well.
    SaveImage(id, "raw:" + raw);
    PixelBuffer back;
    std::vector<uint8_t> bytes = ReadFile(raw);
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back).ok);
    EXPECT_EQ(At(back, 0, 0), top);
    EXPECT_TRUE(Reports().empty()) << AllReports();
}

TEST_F(ImageOperations, SaveRefusesMissingImagesAndEmptyNames) {
    SaveImage(77, "x.png");
    EXPECT_TRUE(Reported("Failed to save image 77 - image does not exist "));
    test::AddImage(10, Pattern(2, 2));
    SaveImage(10, "");
    EXPECT_TRUE(Reported("Failed to save image, the string has not been assigned a value"));
    // A refused save must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(WriteMedia() + "x.png"));
}

// --- Copying ---

TEST_F(ImageOperations, CopyTakesTheRectangleIntoANewImage) {
    PixelBuffer source = Pattern(8, 6);
    test::AddImage(10, source);
    // Takes columns 2 to 4 and rows 1 to 4 of the 8x6 source, so pixel (0, 0) of the copy is
    // source pixel (2, 1); the loop below applies the same offset.
    uint32_t copy = CopyImage(10, 2, 1, 3, 4);
    ASSERT_NE(copy, 0u) << AllReports();
    EXPECT_EQ(GetImageWidth(copy), 3.0f);
    EXPECT_EQ(GetImageHeight(copy), 4.0f);
    PixelBuffer got = PixelsOf(copy);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(At(got, x, y), At(source, x + 2, y + 1)) << x << "," << y;

    CopyImage(50, 10, 7, 5, 1, 1); // the last pixel, into a chosen ID
    EXPECT_EQ(At(PixelsOf(50), 0, 0), At(source, 7, 5));
}

TEST_F(ImageOperations, CopyReportsRectanglesOutsideTheSourceAndTakenIds) {
    test::AddImage(10, Pattern(8, 6));
    struct Case {
        int x, y, w, h;
        const char* message;
    };
    const char* xy = "Failed to copy from image 10 - x,y values must be within the image bounds";
    const char* wh = "Failed to copy from image 10 - width,height values must be within the image bounds";
    // Position is judged before size: x = 8 is already outside a width of 8. With a valid corner
    // the far edge counts, 6 + 3 = 9 > 8 and 3 + 4 = 7 > 6, and sizes of zero or less get the same
    // width,height message.
    const Case cases[] = {{-1, 0, 1, 1, xy}, {0, -1, 1, 1, xy}, {8, 0, 1, 1, xy}, {0, 6, 1, 1, xy},
                          {6, 0, 3, 1, wh},  {0, 3, 1, 4, wh},  {0, 0, 0, 1, wh}, {0, 0, 1, -2, wh}};
    for (const Case& c : cases) {
        // The same text is expected in several rounds, so without clearing, an earlier report
        // would satisfy a later case.
        Reports().clear();
        EXPECT_EQ(CopyImage(10, c.x, c.y, c.w, c.h), 0u);
        EXPECT_TRUE(Reported(c.message))
            << c.x << "," << c.y << "," << c.w << "," << c.h << ": " << AllReports();
    }
    // Only the source is registered, so the refused copies left no half-made image behind.
    EXPECT_EQ(Images().Count(), 1);
    EXPECT_EQ(CopyImage(99, 0, 0, 1, 1), 0u);
    EXPECT_TRUE(Reported("Failed to copy from image 99 - image does not exist "));
    CopyImage(10, 10, 0, 0, 1, 1);
    EXPECT_TRUE(Reported("Failed to copy to image 10 - image already exists"));
}

// --- Resizing ---

TEST_F(ImageOperations, ResizeResamplesThePixelsAndScalesTheNamedRectangles) {
    const Rgba top{255, 0, 0, 255}, bottom{0, 0, 255, 255};
    test::AddImage(10, TwoBlocks(4, 4, top, bottom));
    // The rectangle must follow the picture on each axis separately: 8 / 4 = 2 across and 2 / 4 =
    // 0.5 down turn (2, 2, 2, 2) into (4, 1, 4, 1).
    Images().Find(10)->ReplaceSubImages({{"a", 2, 2, 2, 2}});
    SetImageMagFilter(10, 0);
    ResizeImage(10, 8, 2);
    EXPECT_EQ(GetImageWidth(10), 8.0f);
    EXPECT_EQ(GetImageHeight(10), 2.0f);
    PixelBuffer got = PixelsOf(10);
    // Two rows remain for two colours, one each. Exact equality therefore also shows that no red
    // was mixed into the blue row or the other way round.
    EXPECT_EQ(At(got, 0, 0), top);
    EXPECT_EQ(At(got, 7, 1), bottom);
    const SubImageEntry& a = Images().Find(10)->SubImages().at(0);
    EXPECT_FLOAT_EQ(a.x, 4);
    EXPECT_FLOAT_EQ(a.y, 1);
    EXPECT_FLOAT_EQ(a.width, 4);
    EXPECT_FLOAT_EQ(a.height, 1);
    // A setting made on the image survives its new pixels.
    EXPECT_TRUE(Images().Find(10)->flags & kImgMagNearest);
}

TEST_F(ImageOperations, ResizeLeavesSubImagesAloneAndRefusesEmptySizes) {
    test::AddImage(10, Pattern(8, 8));
    Images().Find(10)->ReplaceSubImages({{"s", 0, 0, 4, 4}});
    uint32_t sub = LoadSubImage(10, "s");
    ASSERT_NE(sub, 0u);
    // Ignored without a report: neither the sub-image nor the image it belongs to changes size.
    ResizeImage(sub, 16, 16);
    EXPECT_EQ(GetImageWidth(sub), 4.0f);
    EXPECT_EQ(GetImageWidth(10), 8.0f);
    EXPECT_TRUE(Reports().empty()) << AllReports();
    ResizeImage(10, 0, 4);
    EXPECT_TRUE(Reported("Failed to resize image 10 - width and height values must be greater than 0"));
    ResizeImage(11, 4, 4);
    EXPECT_TRUE(Reported("Failed to resize image 11 - image does not exist "));
    EXPECT_EQ(GetImageWidth(10), 8.0f);
}

TEST_F(ImageOperations, ResizeBeyondTheDeviceKeepsTheAspectAtTheMaximum) {
    test::AddImage(10, Pattern(4, 4));
    const int previous = renderer_->maxTextureSize;
    // The limit is lowered only around the call and put back before the checks, so a failed check
    // can't leave it lowered. The longer side sets the factor: 1000000 x 500000 at a maximum of 16
    // becomes 16 x 8.
    renderer_->maxTextureSize = 16;
    ResizeImage(10, 1000000, 500000); // would need terabytes if resampled as asked
    renderer_->maxTextureSize = previous;
    EXPECT_EQ(GetImageWidth(10), 16.0f);
    EXPECT_EQ(GetImageHeight(10), 8.0f);
}

// Two 4x4 frames, each a top and a bottom colour: red over blue, then green over white.
std::vector<uint8_t> TwoFrameGif() {
    // Four colours of three bytes, by index: 0 red, 1 green, 2 blue, 3 white.
    const std::vector<uint8_t> palette{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    auto halves = [](uint8_t top, uint8_t bottom) {
        std::vector<uint8_t> indices(16, bottom);
        // Eight of the 16 indices are the first two rows of a 4x4 frame.
        std::fill(indices.begin(), indices.begin() + 8, top);
        return indices;
    };
    return test::MakeGif(4, 4, palette, {{0, 0, 4, 4, halves(0, 2)}, {0, 0, 4, 4, halves(1, 3)}});
}

// Shows the next frame of every animated image: the first cycle only starts the clock.
void AdvanceOneFrame() {
    // The argument is a point in time, not a step. Tests that go on after this helper must pass a
    // later time, as the resize test does with 11.0.
    UpdateAnimatedImages(10.0);
    UpdateAnimatedImages(10.5);
}

TEST_F(ImageOperations, ResizedAnimatedImageShowsItsNextFrameAtTheNewSize) {
    WriteFile(ReadMedia() + "anim.gif", TwoFrameGif());
    const uint32_t id = LoadImage("anim.gif");
    ASSERT_NE(id, 0u);
    ASSERT_EQ(Images().Find(id)->AnimationFrameCount(), 2);
    // Resized before the first update, so the second frame, stored in the file as 4x4, has to be
    // brought to 8x2 when it is shown.
    ResizeImage(id, 8, 2);
    AdvanceOneFrame();
    EXPECT_EQ(GetImageWidth(id), 8.0f);
    EXPECT_EQ(GetImageHeight(id), 2.0f);
    PixelBuffer got = PixelsOf(id);
    ASSERT_EQ(got.width, 8u);
    ASSERT_EQ(got.height, 2u);
    for (uint32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(At(got, x, 0), (Rgba{0, 255, 0, 255})) << x;
        EXPECT_EQ(At(got, x, 1), (Rgba{255, 255, 255, 255})) << x;
    }
    // And round again to the first frame, also at the new size.
    UpdateAnimatedImages(11.0);
    // got holds a copy of the earlier pixels and doesn't follow the image, so it is read again
    // after the update.
    got = PixelsOf(id);
    EXPECT_EQ(At(got, 7, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(got, 7, 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(ImageOperations, TransparentGifShowsWhatIsBehindItAsASprite) {
    // Left half red, right half the transparent index; the file names green as background.
    const std::vector<uint8_t> palette{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<uint8_t> indices(16);
    // i % 4 is the column: columns 0 and 1 take index 0, columns 2 and 3 take index 3.
    for (int i = 0; i < 16; ++i)
        indices[i] = i % 4 < 2 ? 0 : 3;
    WriteFile(ReadMedia() + "see-through.gif",
              test::MakeGif(4, 4, palette, {{0, 0, 4, 4, indices, 10, 0, 3}}, 1));
    const uint32_t id = LoadImage("see-through.gif");
    ASSERT_NE(id, 0u) << AllReports();
    PixelBuffer got = PixelsOf(id);
    ASSERT_EQ(got.width, 4u);
    EXPECT_EQ(At(got, 0, 0), (Rgba{255, 0, 0, 255}));
    // Index 3 is white in the palette and the background is green; neither colour may remain, not
    // even hidden under an alpha of 0.
    EXPECT_EQ(At(got, 3, 3), (Rgba{0, 0, 0, 0}));

    const uint32_t sprite = CreateSprite(id);
    SetSpritePosition(sprite, 100, 100);
    // The sprite spans 100 to 500 on both axes, so its red half ends at x = 300. The samples at
    // 150 and 450 fall in the middle of each half.
    SetSpriteSize(sprite, 400, 400);
    Clear(0, 0, 1);
    DrawFrame();
    EXPECT_TRUE(test::ColourNear(VirtualPixel(150, 300), {255, 0, 0}));
    EXPECT_TRUE(test::ColourNear(VirtualPixel(450, 300), {0, 0, 255})) << "the blue behind shows through";
}

TEST_F(ImageOperations, AnimatedImageShrunkToTheDeviceKeepsAnimating) {
    WriteFile(ReadMedia() + "anim.gif", TwoFrameGif());
    const int previous = renderer_->maxTextureSize;
    renderer_->maxTextureSize = 2;
    const uint32_t id = LoadImage("anim.gif");
    // The limit is back to normal before any further frame is shown, so the second frame must take
    // its 2x2 size from the image and not from the device.
    renderer_->maxTextureSize = previous;
    ASSERT_NE(id, 0u);
    ASSERT_EQ(GetImageWidth(id), 2.0f);
    AdvanceOneFrame();
    PixelBuffer got = PixelsOf(id);
    ASSERT_EQ(got.width, 2u);
    EXPECT_EQ(At(got, 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(got, 1, 1), (Rgba{255, 255, 255, 255}));
}

// --- Masks and colour keys ---

TEST_F(ImageOperations, MaskCopiesOneChannelOverTheOverlapOnly) {
    const Rgba base{10, 20, 30, 255};
    test::AddImage(10, TwoBlocks(4, 4, base, base));
    PixelBuffer source = Pattern(2, 2); // red 10 / 30 by column
    test::AddImage(11, source);
    // Channels count from 1, so red (1) goes into alpha (4). At offset (3, 3) three of the four
    // source pixels fall outside the 4x4 image, and the one that lands turns (10, 20, 30, 255)
    // into (10, 20, 30, 10).
    SetImageMask(10, 11, 4, 1, 3, 3); // only the source's top-left pixel lands, on (3, 3)
    PixelBuffer got = PixelsOf(10);
    EXPECT_EQ(At(got, 3, 3), (Rgba{10, 20, 30, At(source, 0, 0)[0]}));
    EXPECT_EQ(At(got, 2, 3), base);
    EXPECT_EQ(At(got, 3, 2), base);
    // The image began fully opaque; writing a lower alpha has to update the flag too.
    EXPECT_TRUE(Images().Find(10)->hasTransparency);

    // A negative offset skips source pixels instead of failing. Blue of (1, 1) is 50 because 1 + 1
    // is even, so (0, 0) becomes (10, 50, 30, 255).
    SetImageMask(10, 11, 2, 3, -1, -1); // source blue of (1, 1) into green of (0, 0)
    got = PixelsOf(10);
    EXPECT_EQ(At(got, 0, 0), (Rgba{10, At(source, 1, 1)[2], 30, 255}));
    EXPECT_EQ(At(got, 1, 0), base);
    EXPECT_TRUE(Reports().empty()) << AllReports();
}

TEST_F(ImageOperations, MaskReportsBadChannelsAndMissingImages) {
    test::AddImage(10, Pattern(2, 2));
    test::AddImage(11, Pattern(2, 2));
    struct Case {
        uint32_t dest, source;
        int destChannel, sourceChannel;
        const char* message;
    };
    const Case cases[] = {
        {10, 11, 0, 1, "Failed to set mask for image 10 - destination channel must be between 1 and 4"},
        {10, 11, 5, 1, "Failed to set mask for image 10 - destination channel must be between 1 and 4"},
        {10, 11, 1, 0, "Failed to set mask for image 10 - source channel must be between 1 and 4"},
        {10, 12, 1, 1, "Failed to set mask for image 10 - source image does not exist "},
        {12, 11, 1, 1, "Failed to set mask for image 12 - image does not exist "},
    };
    for (const Case& c : cases) {
        Reports().clear();
        SetImageMask(c.dest, c.source, c.destChannel, c.sourceChannel, 0, 0);
        EXPECT_TRUE(Reported(c.message)) << c.message << ": " << AllReports();
    }
    // None of the refused calls may have touched the destination, which still equals a fresh
    // pattern.
    EXPECT_EQ(PixelsOf(10).rgba, Pattern(2, 2).rgba);
}

TEST_F(ImageOperations, TransparentColourClearsMatchingPixelsAndMakesTheRestOpaque) {
    PixelBuffer p;
    p.Allocate(3, 1);
    // Opaque black, almost black at alpha 100, and red at alpha 40. The second pixel shows that
    // the comparison is exact, the other alphas that a non-matching pixel is raised to 255.
    const uint8_t px[] = {0, 0, 0, 255, 1, 0, 0, 100, 255, 0, 0, 40};
    std::copy(std::begin(px), std::end(px), p.rgba.begin());
    test::AddImage(10, p);
    SetImageTransparentColor(10, 0, 0, 0);
    PixelBuffer got = PixelsOf(10);
    EXPECT_EQ(At(got, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(At(got, 1, 0), (Rgba{1, 0, 0, 255}));
    EXPECT_EQ(At(got, 2, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Images().Find(10)->hasTransparency);
    // Components are clamped into 0..255 before comparing.
    SetImageTransparentColor(10, 300, -5, 0);
    got = PixelsOf(10);
    // The clamped key is (255, 0, 0), which now matches the red pixel. The black one, cleared by
    // the first call, is opaque again: each call sets alpha anew for all pixels, so keys don't add
    // up.
    EXPECT_EQ(At(got, 2, 0)[3], 0);
    EXPECT_EQ(At(got, 0, 0)[3], 255);
    SetImageTransparentColor(12, 0, 0, 0);
    EXPECT_TRUE(Reported("Failed to set image transparent color12 - image does not exist "));
}

TEST_F(ImageOperations, TransparentColourOnASubImageChangesOnlyItsRectangle) {
    const Rgba black{0, 0, 0, 255};
    test::AddImage(10, TwoBlocks(4, 4, black, black));
    Images().Find(10)->ReplaceSubImages({{"s", 2, 2, 2, 2}});
    uint32_t sub = LoadSubImage(10, "s");
    SetImageTransparentColor(sub, 0, 0, 0);
    // Read from the root image, where the sub-image's pixels live. The whole picture is black, so
    // only the rectangle's limits can have kept (1, 1) and (3, 1) opaque.
    PixelBuffer root = PixelsOf(10);
    EXPECT_EQ(At(root, 2, 2)[3], 0);
    EXPECT_EQ(At(root, 3, 3)[3], 0);
    EXPECT_EQ(At(root, 1, 1)[3], 255);
    EXPECT_EQ(At(root, 3, 1)[3], 255);
}

// --- Capturing the back buffer ---

TEST_F(ImageOperations, GetImageCapturesDrawnSpritesTopRowFirst) {
    Clear(0, 0, 0);
    uint32_t red = CreateSprite(0), blue = CreateSprite(0);
    // Red covers y 100 to 300 and blue 300 to 500, so the square captured from (100, 100) to (500,
    // 500) holds two equal halves.
    SetSpriteSize(red, 400, 200);
    SetSpritePosition(red, 100, 100);
    SetSpriteColor(red, 255, 0, 0, 255);
    SetSpriteSize(blue, 400, 200);
    SetSpritePosition(blue, 100, 300);
    SetSpriteColor(blue, 0, 0, 255, 255);
    DrawFrame();
    uint32_t shot = GetImage(100, 100, 400, 400);
    ASSERT_NE(shot, 0u) << AllReports();
    EXPECT_EQ(GetImageFilename(shot), "GetImage");
    // 1920 × 1080 virtual onto 1024 × 576 device pixels.
    const uint32_t w = static_cast<uint32_t>(GetImageWidth(shot)),
                   h = static_cast<uint32_t>(GetImageHeight(shot));
    // 400 x 1024 / 1920 and 400 x 576 / 1080 both give 213.3; the tolerance of 1 leaves room for
    // rounding at either edge.
    EXPECT_NEAR(w, 213, 1);
    EXPECT_NEAR(h, 213, 1);
    PixelBuffer got = PixelsOf(shot);
    // Red near row 5 and blue near the last row prove the order of rows; an upside-down capture
    // would swap them.
    EXPECT_TRUE(Near(At(got, w / 2, 5), {255, 0, 0, 255}, 6));
    EXPECT_TRUE(Near(At(got, w / 2, h - 5), {0, 0, 255, 255}, 6));

    // A rectangle reaching past the screen is clipped to it.
    uint32_t clipped = GetImage(1800, 0, 400, 100);
    // Virtual 1800 is device column 960, so only 64 columns remain before the right edge instead
    // of 213.
    EXPECT_NEAR(GetImageWidth(clipped), 1024 - PixelX(1800), 1);
}

TEST_F(ImageOperations, GetImageReportsTakenAndZeroIds) {
    test::AddImage(10, Pattern(2, 2));
    // An image added directly comes from no file, so the path that the message quotes is set by
    // hand.
    Images().Find(10)->path = "first.png";
    GetImage(10, 0, 0, 10, 10);
    EXPECT_TRUE(Reported("Failed to get image into image id 10 - image already added with first.png"));
    GetImage(0, 0, 0, 10, 10);
    EXPECT_TRUE(Reported("Failed to get image - image ID must be greater than 0"));
    GetImage(20, 0, 0, 10, 10);
    EXPECT_EQ(GetImageExists(20), 1);
}

// Works on a bare buffer, with no renderer or fixture. Red at alpha 128 over blue was stored as
// red 128 and blue 127; taking out the blue share and dividing by 128 / 255 gives back (255, 0,
// 0). At alpha 0 there would be nothing to divide by, so that pixel is kept.
TEST(ImagePixelWork, ClearColourIsTakenOutOfPartlyTransparentPixelsOnly) {
    PixelBuffer p;
    p.Allocate(3, 1);
    // Half-transparent red blended over blue; an opaque and a fully clear pixel stay as they are.
    const uint8_t px[] = {128, 0, 127, 128, 128, 0, 127, 255, 9, 9, 9, 0};
    std::copy(std::begin(px), std::end(px), p.rgba.begin());
    const float blue[3] = {0, 0, 1};
    RemoveClearColour(p, blue);
    EXPECT_TRUE(Near(At(p, 0, 0), {255, 0, 0, 128}, 2));
    EXPECT_EQ(At(p, 1, 0), (Rgba{128, 0, 127, 255}));
    EXPECT_EQ(At(p, 2, 0), (Rgba{9, 9, 9, 0}));
}

TEST(ImagePixelWork, OversizedSidesShrinkKeepingTheAspect) {
    struct Case {
        uint32_t w, h, maximum, wantW, wantH;
        bool shrunk;
    };
    // The longer side meets the limit and the other follows: 30 x 3000 at 300 scales by 0.1 to 3 x
    // 300. A side equal to the limit already fits and returns false.
    const Case cases[] = {{100, 50, 40, 40, 20, true},
                          {50, 100, 40, 20, 40, true},
                          {30, 3000, 300, 3, 300, true},
                          {40, 40, 40, 40, 40, false}};
    for (const Case& c : cases) {
        // FitWithinMaximum changes both sizes in place, so it gets copies and the case stays
        // intact.
        uint32_t w = c.w, h = c.h;
        EXPECT_EQ(FitWithinMaximum(w, h, c.maximum), c.shrunk);
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
    }
}

// --- Scaled loading ---

TEST_F(ImageOperations, LoadImageResizedDrawsTheFileAtTheScaleUpright) {
    const Rgba top{255, 0, 0, 255}, bottom{0, 0, 255, 128};
    // The bottom half's alpha of 128 must survive the scaled drawing; the transparency flag and
    // the last row are checked for it.
    WritePng(ReadMedia() + "pic.png", TwoBlocks(16, 8, top, bottom));
    // Fractions in the file are dropped before scaling: x 2.7 -> 2 -> 1.
    WriteText(ReadMedia() + "pic subimages.txt", "a:2.7:0:4:2\n");
    uint32_t id = LoadImageResized("pic.png", 0.5f, 0.5f, 1);
    ASSERT_NE(id, 0u) << AllReports();
    EXPECT_EQ(GetImageWidth(id), 8.0f);
    EXPECT_EQ(GetImageHeight(id), 4.0f);
    EXPECT_TRUE(Images().Find(id)->hasTransparency);
    PixelBuffer got = PixelsOf(id);
    EXPECT_TRUE(Near(At(got, 4, 0), top, 2));
    EXPECT_TRUE(Near(At(got, 4, 3), bottom, 2));
    const auto& rects = Images().Find(id)->SubImages();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].x, 1);
    EXPECT_FLOAT_EQ(rects[0].width, 2);
    EXPECT_FLOAT_EQ(rects[0].height, 1);
    uint32_t sub = LoadSubImage(id, "a");
    EXPECT_EQ(GetImageWidth(sub), 2.0f);
    // The screen is the render target again: a sprite still lands on it.
    Clear(0, 0, 0);
    // A sprite without an image is drawn in its flat colour, which makes it a simple probe of
    // where drawing ends up.
    uint32_t s = CreateSprite(0);
    SetSpriteSize(s, 200, 200);
    SetSpriteColor(s, 0, 255, 0, 255);
    DrawFrame();
    EXPECT_TRUE(test::ColourNear(VirtualPixel(100, 100), {0, 255, 0}));
}

TEST_F(ImageOperations, LoadImageResizedIdFormsAndMissingFiles) {
    WritePng(ReadMedia() + "pic.png", Pattern(8, 8));
    LoadImageResized(30, "pic.png", 2, 1, 0);
    EXPECT_EQ(GetImageWidth(30), 16.0f);
    EXPECT_EQ(GetImageHeight(30), 8.0f);
    // The ID is taken, so this is refused even though the file is the same one.
    LoadImageResized(30, "pic.png", 1, 1, 0);
    EXPECT_TRUE(Reported(
        "Failed to load resized image pic.png into image id 30 - image already loaded with pic.png"));
    LoadImageResized(0, "pic.png", 1, 1, 0);
    EXPECT_TRUE(Reported("Failed to load resized image pic.png - image ID must be greater than 0"));
    // A missing file is the placeholder, scaled; a tiny scale still leaves one pixel.
    uint32_t missing = LoadImageResized("none.png", 0.001f, 0.5f, 0);
    // A scale that is not a number must not reach the size calculation unchecked: the width still
    // comes out as one pixel.
    EXPECT_EQ(GetImageWidth(LoadImageResized("pic.png", std::nanf(""), -3, 0)), 1.0f);
    EXPECT_TRUE(Reported("Could not find image: none.png"));
    EXPECT_EQ(GetImageWidth(missing), 1.0f);
    // 32 at a scale of 0.5 means the placeholder is 64 high.
    EXPECT_EQ(GetImageHeight(missing), 32.0f);
}

TEST_F(ImageOperations, LoadImageResizedBeyondTheDeviceShrinksAndWarns) {
    WritePng(ReadMedia() + "pic.png", Pattern(8, 4));
    const int previous = renderer_->maxTextureSize;
    renderer_->maxTextureSize = 8;
    // 8x4 scaled by 4 and 1 asks for 32x4. Fitting 32 into 8 divides both sides by 4, giving the
    // 8x1 named in the warning.
    uint32_t id = LoadImageResized("pic.png", 4, 1, 0);
    renderer_->maxTextureSize = previous;
    EXPECT_TRUE(Reported(
        "LoadImageResized final image size is larger than the device can support, it will be reduced "
        "to 8x1"))
        << AllReports();
    EXPECT_EQ(GetImageWidth(id), 8.0f);
    EXPECT_EQ(GetImageHeight(id), 1.0f);
}

// --- Pre-caching ---

TEST_F(ImageOperations, PreCacheWritesTheScaledPngAndItsSubImageFile) {
    const Rgba top{255, 0, 0, 255}, bottom{0, 255, 0, 255};
    WritePng(ReadMedia() + "pic.png", TwoBlocks(8, 8, top, bottom));
    // Rectangle a loses its fraction first, then scales: x 2 x 0.5 = 1, y 4 x 0.25 = 1, width 4 x
    // 0.5 = 2, height 2 x 0.25 = 0.5. The scaled values keep their fractions in the file written
    // below.
    WriteText(ReadMedia() + "pic subimages.txt", "a:2.9:4:4:2\nb:0:0:8:8\n");
    PreCacheImage("pic.png", 0.5f, 0.25f);
    // The file is produced by the worker, so reading it before this wait could find nothing or
    // only part of it.
    WaitForImageCacher();
    // Both scales are part of the name, with six decimals, so each pair of scales has its own
    // cached file.
    const std::string cached = WriteMedia() + "pic_0.500000_0.250000.png";
    std::vector<uint8_t> bytes = ReadFile(cached);
    PixelBuffer back;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back).ok) << AllReports();
    EXPECT_EQ(back.width, 4u);
    EXPECT_EQ(back.height, 2u);
    EXPECT_EQ(At(back, 0, 0), top);
    EXPECT_EQ(At(back, 3, 1), bottom);
    std::vector<uint8_t> text = ReadFile(WriteMedia() + "pic_0.500000_0.250000 subimages.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "a:1.000000:1.000000:2.000000:0.500000\nb:0.000000:0.000000:4.000000:2.000000\n");

    // An existing cached file is left as it is.
    WriteText(cached, "kept");
    // The text "kept" is no PNG, so any rewrite of the file would show up in the comparison below.
    PreCacheImage("pic.png", 0.5f, 0.25f);
    WaitForImageCacher();
    bytes = ReadFile(cached);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "kept");
    EXPECT_TRUE(Reports().empty()) << AllReports();
}

TEST_F(ImageOperations, PreCacheShrinksToTheDeviceMaximumAndRefusesBadInput) {
    WritePng(ReadMedia() + "pic.png", Pattern(8, 4));
    const int previous = renderer_->maxTextureSize;
    renderer_->maxTextureSize = 4;
    PreCacheImage("pic.png", 1, 1);
    // Restored before the wait, so the reduced size has to be settled inside the call and not
    // later by the worker.
    renderer_->maxTextureSize = previous;
    WaitForImageCacher();
    EXPECT_TRUE(Reported(
        "Pre-cache final image size is larger than the device can support, it will be reduced to 4x2"))
        << AllReports();
    // The name carries the scales that were asked for, not the reduced size.
    std::vector<uint8_t> bytes = ReadFile(WriteMedia() + "pic_1.000000_1.000000.png");
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ReadPngSize(bytes.data(), bytes.size(), w, h));
    EXPECT_EQ(w, 4u);
    EXPECT_EQ(h, 2u);
    EXPECT_FALSE(fs::exists(WriteMedia() + "pic_1.000000_1.000000 subimages.txt"));

    // This refusal and the missing file below are reported by the call itself, so no wait is
    // needed before checking.
    PreCacheImage("pic.png", 0, 1);
    EXPECT_TRUE(Reported("Failed to pre-cache image, scale values must be greater than 0"));
    PreCacheImage("none.png", 1, 1);
    EXPECT_TRUE(Reported("Could not find image: none.png"));
}

TEST_F(ImageOperations, StoppedCacherDropsNothingItHadFinishedAndStartsAgain) {
    WritePng(ReadMedia() + "pic.png", Pattern(8, 4));
    PreCacheImage("pic.png", 1, 1);
    WaitForImageCacher();
    StopImageCacher();
    WaitForImageCacher(); // must not hang once stopped
    EXPECT_TRUE(fs::exists(WriteMedia() + "pic_1.000000_1.000000.png"));
    // Uses another scale because the file for scale 1 already exists and would prove nothing; this
    // one appears only if the worker runs again after the stop.
    PreCacheImage("pic.png", 2, 2);
    WaitForImageCacher();
    EXPECT_TRUE(fs::exists(WriteMedia() + "pic_2.000000_2.000000.png"));
}

// --- Header sizes ---

TEST_F(ImageOperations, SizeFromFileReadsHeadersAndReportsFailures) {
    WritePng(ReadMedia() + "a.png", Pattern(8, 4));
    WriteFile(ReadMedia() + "b.JPG",
              test::MakeJpeg(test::JpegKind::kBaseline, 16, 9, std::vector<uint8_t>(16 * 9 * 3, 90)));
    WriteFile(ReadMedia() + "c.gif",
              test::MakeGif(3, 2, {0, 0, 0, 255, 255, 255}, {{0, 0, 3, 2, {0, 1, 0, 1, 0, 1}}}));
    WriteText(ReadMedia() + "bad.png", "not a picture at all");
    // Width and height come packed in one number, width x 65536 + height, so 8x4 is 524292.
    EXPECT_EQ(GetImageSizeFromFile("a.png"), 8u * 65536 + 4);
    EXPECT_EQ(GetImageSizeFromFile("b.JPG"), 16u * 65536 + 9);
    EXPECT_EQ(GetImageSizeFromFile("c.gif"), 3u * 65536 + 2);
    EXPECT_TRUE(Reports().empty()) << AllReports();
    // Failures all return 0, and only the report tells a broken header from a missing file or a
    // wrong type.
    EXPECT_EQ(GetImageSizeFromFile("bad.png"), 0u);
    EXPECT_TRUE(Reported("Failed to load image file: bad.png"));
    EXPECT_EQ(GetImageSizeFromFile("none.png"), 0u);
    EXPECT_TRUE(Reported("Could not find image: none.png"));
    // No a.bmp was written, yet the format is what gets reported: the extension is judged before
    // the file is looked for.
    EXPECT_EQ(GetImageSizeFromFile("a.bmp"), 0u);
    EXPECT_TRUE(Reported("Unsupported image format, only PNG, JPG, and GIF are allowed"));
}

} // namespace
} // namespace orbix

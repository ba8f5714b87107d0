// Inputs the file-reader fuzzers found, each loaded once through the command that crashed on
// it. Every case must load without a fault and leave only sound results: an image with a
// picture, and sub-image rectangles that lie inside its texture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageFileMakers.h"
#include "graphics2d/codecs/GifDecoder.h"
#include "graphics2d/codecs/PngCodec.h"
#include "renderer/ReportCapture.h"
#include "support/SanitizerRuntime.h"
#include <orbix/Images.h>

namespace orbix::test {
namespace {

// How a fixture reaches the loader: as the image itself, or as the rectangle file beside one.
enum class LoadedAs { kImage, kSubImageFile, kAtlasFile };

struct FuzzCase {
    const char* fixture; // under tests/fixtures/graphics2d/fuzz/
    LoadedAs as;
};

const FuzzCase kCases[] = {
    // An atlas region with a negative width: the sub-image's unsigned size came from -1.
    {"negative-size.atlas", LoadedAs::kAtlasFile},
};

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(ORBIX_TEST_FIXTURES) + "/graphics2d/fuzz/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> SmallPicture() {
    PixelBuffer pixels;
    pixels.Allocate(64, 48);
    for (size_t i = 0; i < pixels.rgba.size(); ++i)
        pixels.rgba[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> png;
    EncodePng(pixels, png);
    return png;
}

class LoaderRegressions : public ::testing::TestWithParam<FuzzCase> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orbix-fuzz-cases-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        DeleteAllImages();
        std::filesystem::remove_all(folder_);
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return "raw:" + path;
    }

    std::string folder_;
};

TEST_P(LoaderRegressions, LoadsWithoutFaultAndKeepsRectanglesInsideTheTexture) {
    ReportCapture reports;
    const FuzzCase& c = GetParam();
    const std::vector<uint8_t> bytes = Fixture(c.fixture);
    ASSERT_FALSE(bytes.empty()) << c.fixture;
    std::string image;
    switch (c.as) {
    case LoadedAs::kImage:
        image = Write(c.fixture, bytes);
        break;
    case LoadedAs::kSubImageFile:
        Write("picture subimages.txt", bytes);
        break;
    case LoadedAs::kAtlasFile:
        Write("picture.atlas", bytes);
        break;
    }
    if (image.empty()) image = Write("picture.png", SmallPicture());

    const uint32_t id = LoadImage(image);
    ASSERT_NE(id, 0u);
    Image* loaded = Images().Find(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_GT(GetImageWidth(id), 0.0f);
    EXPECT_GT(GetImageHeight(id), 0.0f);
    for (const SubImageEntry& e : loaded->SubImages()) {
        SCOPED_TRACE(e.name);
        EXPECT_GE(e.width, 0.0f);
        EXPECT_GE(e.height, 0.0f);
        EXPECT_LE(e.x + e.width, GetImageWidth(id));
        EXPECT_LE(e.y + e.height, GetImageHeight(id));
        const uint32_t sub = LoadSubImage(id, e.name);
        ASSERT_NE(sub, 0u);
        EXPECT_LE(GetImageWidth(sub), GetImageWidth(id));
        EXPECT_LE(GetImageHeight(sub), GetImageHeight(id));
    }
    // The bitmap font's letter tables look every character code up among the sub-images.
    loaded->LetterTable();
    loaded->ExtLetterTable();
}

INSTANTIATE_TEST_SUITE_P(FuzzFindings, LoaderRegressions, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.fixture;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Every GIF frame is kept as a whole canvas, so the frames read are bounded both in number and
// in canvas pixels all told; the frames within the bound still arrive.
struct GifBudgetCase {
    const char* name;
    int canvasWidth, canvasHeight, frames;
    int expectedFrames;
};

const GifBudgetCase kGifBudgets[] = {
    {"ManyFramesOnATinyCanvas", 1, 1, 4100, 4096},
    {"FewFramesOnAHugeCanvas", 4096, 4096, 20, 16},
    {"WithinBoth", 64, 64, 30, 30},
};

class GifBudget : public ::testing::TestWithParam<GifBudgetCase> {};

TEST_P(GifBudget, FramesBeyondTheBudgetAreNotRead) {
    const GifBudgetCase& c = GetParam();
    const std::vector<uint8_t> palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    std::vector<GifFrameSpec> frames(c.frames);
    for (int i = 0; i < c.frames; ++i)
        frames[i] = {0, 0, 1, 1, {static_cast<uint8_t>(i % 4)}, 1};
    const std::vector<uint8_t> gif = MakeGif(c.canvasWidth, c.canvasHeight, palette, frames);
    int delivered = 0;
    const DecodeResult result = DecodeGif(gif.data(), gif.size(), [&](const PixelBuffer& canvas, float) {
        EXPECT_EQ(canvas.width, static_cast<uint32_t>(c.canvasWidth));
        ++delivered;
    });
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(delivered, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(LoaderRegressions, GifBudget, ::testing::ValuesIn(kGifBudgets),
                         [](const auto& info) { return std::string(info.param.name); });

// The sanitizer's allocator reports every allocation's size; the largest while watching.
std::atomic<bool> watchingAllocations{false};
std::atomic<size_t> largestAllocation{0};

void NoteAllocation(const volatile void*, size_t size) {
    if (!watchingAllocations) return;
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

void IgnoreFree(const volatile void*) {}

// Found by the image fuzzer: 62 bytes whose header declares a 6033 x 9407 canvas (227 MB of
// pixels) and that hold no frame; the canvas was made before any frame was read.
TEST(GifCanvas, AHeaderWithoutFramesAllocatesNoCanvas) {
#ifndef ORBIX_ASAN
    GTEST_SKIP() << "needs the sanitizer's allocation hooks";
#else
    static const int installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, IgnoreFree);
    ASSERT_NE(installed, 0);
    const std::vector<uint8_t> gif = Fixture("huge-canvas-no-frame.gif");
    ASSERT_EQ(gif.size(), 62u);
    largestAllocation = 0;
    watchingAllocations = true;
    const DecodeResult result = DecodeGif(gif.data(), gif.size(), [](const PixelBuffer&, float) {});
    watchingAllocations = false;
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Failed to parse gif image");
    EXPECT_LT(largestAllocation.load(), size_t{1} << 20);
#endif
}

} // namespace
} // namespace orbix::test

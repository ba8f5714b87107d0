// Decoders fed by files the libraries' own encoders wrote, and by damaged copies of them.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>

#include "graphics2d/ImageFileMakers.h"
#include "graphics2d/codecs/BoxResample.h"
#include "graphics2d/codecs/GifDecoder.h"
#include "graphics2d/codecs/JpegCodec.h"
#include "graphics2d/codecs/PngCodec.h"

namespace orbix {
namespace {

using test::GifFrameSpec;
using test::JpegKind;
using test::PngFileDesc;
using Rgba = std::array<int, 4>;

// Coordinates must lie inside the buffer, so callers check that decoding succeeded first.
Rgba At(const PixelBuffer& p, uint32_t x, uint32_t y) {
    const uint8_t* px = p.Pixel(x, y);
    return {px[0], px[1], px[2], px[3]};
}

// One picture to encode and the RGBA values its decoded form must have.
struct PngCase {
    const char* name;
    PngFileDesc desc;
    std::vector<Rgba> expected; // row-major
};

// 3x2 pictures in every colour type; 16-bit samples keep their high byte.
std::vector<PngCase> PngCases() {
    std::vector<PngCase> cases;
    // The third pixel keeps its blue at alpha 0, and the second its full green at 128, so a
    // decoder that premultiplied colour would fail here.
    cases.push_back(
        {"rgba8",
         {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0,
                                                     1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12}},
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}});
    // Without an alpha channel or tRNS data, each pixel comes out opaque.
    cases.push_back({"rgb8",
                     {3,
                      2,
                      PNG_COLOR_TYPE_RGB,
                      8,
                      false,
                      {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                     {{10, 20, 30, 255},
                      {40, 50, 60, 255},
                      {70, 80, 90, 255},
                      {1, 2, 3, 255},
                      {4, 5, 6, 255},
                      {7, 8, 9, 255}}});
    // Each sample is pushed high byte first. The first 12 have low byte 0xFF, which tells dropping
    // the low byte from rounding: 0x12FF must give 0x12, whereas scaling by 255/65535 and rounding
    // would give 0x13.
    std::vector<uint8_t> s16;
    for (int v : {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44})
        s16.push_back(v), s16.push_back(0xFF);
    // The other 12 samples have low byte 0, where both methods agree on small values such as
    // 0x0100.
    for (int v : {0xFF, 0x00, 0x80, 0x7F, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08})
        s16.push_back(v), s16.push_back(0x00);
    cases.push_back({"rgba16",
                     {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, s16},
                     {{0x12, 0x34, 0x56, 0x78},
                      {0x9A, 0xBC, 0xDE, 0xF0},
                      {0x11, 0x22, 0x33, 0x44},
                      {0xFF, 0x00, 0x80, 0x7F},
                      {1, 2, 3, 4},
                      {5, 6, 7, 8}}});
    // Two alpha entries for three colours: index 0 is fully transparent yet keeps its red, index 1
    // has alpha 128 and index 2 defaults to opaque.
    cases.push_back({"palette with transparency",
                     {3,
                      2,
                      PNG_COLOR_TYPE_PALETTE,
                      8,
                      false,
                      {0, 1, 2, 2, 1, 0},
                      {255, 0, 0, 0, 255, 0, 0, 0, 255},
                      {0, 128}},
                     {{255, 0, 0, 0},
                      {0, 255, 0, 128},
                      {0, 0, 255, 255},
                      {0, 0, 255, 255},
                      {0, 255, 0, 128},
                      {255, 0, 0, 0}}});
    // Each row takes 2 bytes with the last nibble as padding: 0x0F 0x80 holds 0, 15, 8. Widening
    // to 8 bits multiplies by 17, so 8 becomes 136 and 3 becomes 51.
    cases.push_back({"grey 4-bit",
                     {3, 2, PNG_COLOR_TYPE_GRAY, 4, false, {0x0F, 0x80, 0x37, 0x00}},
                     {{0, 0, 0, 255},
                      {255, 255, 255, 255},
                      {136, 136, 136, 255},
                      {51, 51, 51, 255},
                      {119, 119, 119, 255},
                      {0, 0, 0, 255}}});
    // Samples come in pairs of grey and alpha; the grey is repeated in all three colour channels.
    cases.push_back(
        {"grey alpha",
         {3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
         {{10, 10, 10, 20},
          {30, 30, 30, 40},
          {50, 50, 50, 60},
          {70, 70, 70, 80},
          {90, 90, 90, 100},
          {110, 110, 110, 120}}});
    // Same samples and expectations as rgb8, so the row order in the file is the one difference.
    cases.push_back(
        {"interlaced rgb",
         {3, 2, PNG_COLOR_TYPE_RGB, 8, true, {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
         {{10, 20, 30, 255},
          {40, 50, 60, 255},
          {70, 80, 90, 255},
          {1, 2, 3, 255},
          {4, 5, 6, 255},
          {7, 8, 9, 255}}});
    return cases;
}

TEST(PngDecoder, EveryColourTypeAndDepthComesOutAsRgba) {
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = test::MakePng(c.desc);
        PixelBuffer pixels;
        DecodeResult r = DecodePng(file.data(), file.size(), pixels);
        // Fatal, because the pixel reads below need a decoded buffer of the right size.
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(pixels.width, 3u);
        ASSERT_EQ(pixels.height, 2u);
        // Row-major index to coordinates: pixel 4 is x 1, y 1.
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(At(pixels, i % 3, i / 3), c.expected[i]) << "pixel " << i;
    }
}

// A 3x2 picture leaves some Adam7 passes empty. At 13x11 all seven hold pixels, and as neither
// side is a multiple of 8 the passes also end in partial blocks.
TEST(PngDecoder, LargerInterlacedPictureMatchesTheSameNonInterlaced) {
    PngFileDesc desc{13, 11, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}};
    // The cast wraps at 256. Since 7 is odd, the values repeat only after 256 bytes, so misplaced
    // pixels show up.
    for (int i = 0; i < 13 * 11 * 4; ++i)
        desc.samples.push_back(static_cast<uint8_t>(i * 7));
    PixelBuffer plain, interlaced;
    std::vector<uint8_t> a = test::MakePng(desc);
    desc.interlaced = true;
    std::vector<uint8_t> b = test::MakePng(desc);
    ASSERT_TRUE(DecodePng(a.data(), a.size(), plain).ok);
    ASSERT_TRUE(DecodePng(b.data(), b.size(), interlaced).ok);
    // RGBA8 is already the output format, so the decoded bytes must equal the input samples
    // exactly.
    EXPECT_EQ(plain.rgba, desc.samples);
    EXPECT_EQ(interlaced.rgba, desc.samples);
}

// Noise hardly compresses, which keeps the image data long enough for the damage done to it below.
std::vector<uint8_t> SmallPng() {
    PngFileDesc desc{8, 8, PNG_COLOR_TYPE_RGB, 8, false, {}};
    for (int i = 0; i < 8 * 8 * 3; ++i)
        desc.samples.push_back(static_cast<uint8_t>(std::rand()));
    return test::MakePng(desc);
}

TEST(PngDecoder, DamagedFilesFailWithAMessageAndNoPixels) {
    std::vector<uint8_t> good = SmallPng();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> wrongMagic = good;
    // Byte 1 is the P of the PNG signature.
    wrongMagic[1] = 'X';
    // IHDR starts at byte 8: 100000 x 100000 with a valid CRC, so only the size check stops it.
    std::vector<uint8_t> absurd = good;
    // Length and type take 8 bytes, so the width is at 16 and the height at 20, both big-endian:
    // 0x000186A0 is 100000.
    for (int i : {16, 20})
        absurd[i] = 0, absurd[i + 1] = 0x01, absurd[i + 2] = 0x86, absurd[i + 3] = 0xA0;
    test::FixPngChunkCrc(absurd, 8);
    std::vector<uint8_t> corruptData = good;
    // The signature takes 8 bytes, the IHDR chunk 25 and the IDAT length 4, so byte 40 is the last
    // letter of the IDAT type and the data follow. The last 20 bytes stay intact, including the
    // 12-byte IEND chunk.
    for (size_t i = 40; i < corruptData.size() - 20; ++i)
        corruptData[i] ^= 0x5A;
    // A fresh buffer for each file shows that a failed decode leaves no pixels behind, not even
    // the rows read before the damage.
    for (auto* file : {&truncated, &wrongMagic, &absurd, &corruptData}) {
        PixelBuffer pixels;
        DecodeResult r = DecodePng(file->data(), file->size(), pixels);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(pixels.Empty());
    }
    PixelBuffer none;
    // No data at all must be reported as a failure too.
    EXPECT_FALSE(DecodePng(nullptr, 0, none).ok);
}

TEST(PngEncoder, RoundTripsRgba) {
    PixelBuffer source;
    source.Allocate(5, 3);
    // Alpha varies along with the colours, so a lost or altered alpha channel would show in the
    // comparison.
    for (size_t i = 0; i < source.rgba.size(); ++i)
        source.rgba[i] = static_cast<uint8_t>(i * 13);
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodePng(source, file));
    uint32_t w = 0, h = 0;
    // The size is read from the encoded file and checked separately from the full decode.
    ASSERT_TRUE(ReadPngSize(file.data(), file.size(), w, h));
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 3u);
    PixelBuffer back;
    ASSERT_TRUE(DecodePng(file.data(), file.size(), back).ok);
    // PNG is lossless, so this can ask for equality where the JPEG tests need a tolerance.
    EXPECT_EQ(back.rgba, source.rgba);
}

// 16x16 in four flat 8x8 quadrants, so JPEG blocks stay flat and exact to a few levels.
std::vector<uint8_t> Quadrants(int components, const std::vector<std::vector<uint8_t>>& colours) {
    std::vector<uint8_t> s;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Quadrants are numbered left to right, then down: (12, 3) gives 1 and (3, 12) gives
            // 2. Each colour needs at least `components` entries.
            const auto& c = colours[(y / 8) * 2 + x / 8];
            for (int k = 0; k < components; ++k)
                s.push_back(c[k]);
        }
    return s;
}

// JPEG's colour conversion and quantisation round, so each channel may be off by up to 4.
void ExpectNear(const PixelBuffer& p, uint32_t x, uint32_t y, Rgba want) {
    Rgba got = At(p, x, y);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], want[k], 4) << "channel " << k << " at " << x << "," << y;
}

TEST(JpegDecoder, BaselineProgressiveGreyAndCmykDecodeToRgba) {
    std::vector<std::vector<uint8_t>> rgb = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {128, 128, 128}};
    // Both kinds encode the same picture and must meet the same expectations; they differ in how
    // the coefficients are laid out in the file.
    for (JpegKind kind : {JpegKind::kBaseline, JpegKind::kProgressive}) {
        std::vector<uint8_t> file = test::MakeJpeg(kind, 16, 16, Quadrants(3, rgb));
        PixelBuffer p;
        DecodeResult r = DecodeJpeg(file.data(), file.size(), p);
        ASSERT_TRUE(r.ok) << r.error;
        // Coordinates 3 and 12 lie inside the quadrants, away from the edges at 8 where chroma may
        // blend.
        ExpectNear(p, 3, 3, {200, 30, 30, 255});
        ExpectNear(p, 12, 3, {30, 200, 30, 255});
        ExpectNear(p, 3, 12, {30, 30, 200, 255});
        ExpectNear(p, 12, 12, {128, 128, 128, 255});
    }
    // One component per pixel, which must come out repeated in red, green and blue.
    std::vector<uint8_t> grey =
        test::MakeJpeg(JpegKind::kGrey, 16, 16, Quadrants(1, {{0}, {90}, {180}, {255}}));
    PixelBuffer g;
    ASSERT_TRUE(DecodeJpeg(grey.data(), grey.size(), g).ok);
    ExpectNear(g, 12, 3, {90, 90, 90, 255});
    ExpectNear(g, 3, 12, {180, 180, 180, 255});
    // Adobe-inverted CMYK: 255 means no ink, so (255, 0, 255, 255) is magenta and K=128 halves white.
    std::vector<uint8_t> cmyk = test::MakeJpeg(
        JpegKind::kCmyk, 16, 16,
        Quadrants(4, {{255, 0, 255, 255}, {255, 255, 255, 128}, {0, 255, 255, 255}, {255, 255, 255, 255}}));
    PixelBuffer c;
    DecodeResult r = DecodeJpeg(cmyk.data(), cmyk.size(), c);
    ASSERT_TRUE(r.ok) << r.error;
    // With inverted inks each channel is ink * K / 255: the first quadrant gives (255, 0, 255),
    // and the second 255 * 128 / 255 = 128 in all three.
    ExpectNear(c, 3, 3, {255, 0, 255, 255});
    ExpectNear(c, 12, 3, {128, 128, 128, 255});
    ExpectNear(c, 3, 12, {0, 255, 255, 255});
}

TEST(JpegDecoder, DamagedFilesFailWithTheJpegErrorMessage) {
    std::vector<uint8_t> good = test::MakeJpeg(JpegKind::kBaseline, 16, 16,
                                               Quadrants(3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {9, 9, 9}}));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() * 2 / 3);
    std::vector<uint8_t> wrongMagic = good;
    // Byte 0 is the 0xFF of the start-of-image marker.
    wrongMagic[0] = 0;
    // Start-of-frame holds height and width at +5 and +7 after its marker.
    std::vector<uint8_t> absurd = good;
    // FF C0 marks a baseline frame, followed by two length bytes and one for precision. Height and
    // width both become 0xFFF0, or 65520. The loop bound keeps the patched bytes inside the file.
    for (size_t i = 0; i + 9 < absurd.size(); ++i)
        if (absurd[i] == 0xFF && absurd[i + 1] == 0xC0) {
            absurd[i + 5] = absurd[i + 7] = 0xFF;
            absurd[i + 6] = absurd[i + 8] = 0xF0;
            break;
        }
    // 30 bytes end before the frame header, so the picture's size is never reached.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 30);
    for (auto* file : {&truncated, &wrongMagic, &absurd, &headerOnly}) {
        PixelBuffer p;
        DecodeResult r = DecodeJpeg(file->data(), file->size(), p);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(p.Empty());
        // Checks that the message starts with the prefix, as rfind from position 0 can match only
        // there. The file with the wrong magic needs just to fail without pixels.
        if (file != &wrongMagic) {
            EXPECT_EQ(r.error.rfind("JPEG Error: ", 0), 0u) << r.error;
        }
    }
}

TEST(JpegEncoder, WritesRgbThatDecodesBack) {
    PixelBuffer source;
    source.Allocate(16, 16);
    // Alpha 7 is unlike the 255 expected after decoding, so the check shows that it was not
    // carried over.
    for (uint32_t i = 0; i < 256; ++i)
        std::copy_n(std::array<uint8_t, 4>{40, 160, 220, 7}.data(), 4, &source.rgba[i * 4]);
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeJpeg(source, 95, file));
    PixelBuffer back;
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), back).ok);
    ExpectNear(back, 8, 8, {40, 160, 220, 255}); // alpha dropped
}

// frames[i] and delays[i] belong together. Both keep what was delivered before an error, so result
// has to be checked separately.
struct DecodedGif {
    std::vector<PixelBuffer> frames;
    std::vector<float> delays;
    DecodeResult result;
};

DecodedGif Decode(const std::vector<uint8_t>& file) {
    DecodedGif out;
    out.result = DecodeGif(file.data(), file.size(), [&](const PixelBuffer& canvas, float delay) {
        // Stores a copy of the canvas, so later frames drawn by the decoder do not change the ones
        // already collected.
        out.frames.push_back(canvas);
        out.delays.push_back(delay);
    });
    return out;
}

// Index 0 is dark grey, 1 red, 2 green and 3 blue.
const std::vector<uint8_t> kPalette = {10, 10, 10, 255, 0, 0, 0, 255, 0, 0, 0, 255}; // + padding to 4 colours

TEST(GifDecoder, FramesComposeWithTransparencyDelaysAndEveryDisposal) {
    // After left, top, width, height and indices come delay, disposal and transparent index. The
    // canvas starts all red, gets green at (1,1) and (2,2), then a blue corner that is cleared, a
    // green corner that is undone, and finally one green pixel at (3,0).
    GifFrameSpec full{0, 0, 4, 4, std::vector<uint8_t>(16, 1), 10, 0, -1};
    GifFrameSpec patchKeep{1, 1, 2, 2, {2, 3, 3, 2}, 20, 1, 3}; // index 3 transparent: keeps red
    GifFrameSpec patchClear{0, 0, 2, 2, {3, 3, 3, 3}, 5, 2, -1};
    GifFrameSpec patchRestore{2, 2, 2, 2, {2, 2, 2, 2}, 5, 3, -1};
    GifFrameSpec last{3, 0, 1, 1, {2}, 5, 0, -1};
    DecodedGif gif = Decode(test::MakeGif(4, 4, kPalette, {full, patchKeep, patchClear, patchRestore, last}));
    ASSERT_TRUE(gif.result.ok) << gif.result.error;
    ASSERT_EQ(gif.frames.size(), 5u);
    // GIF delays are in hundredths of a second and are reported in seconds: 10 becomes 0.1.
    EXPECT_FLOAT_EQ(gif.delays[0], 0.1f);
    EXPECT_FLOAT_EQ(gif.delays[1], 0.2f);
    // The canvas, and what disposal 2 clears to, is transparent black, not the file's
    // background colour (palette entry 0, dark grey here).
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, background{0, 0, 0, 0};
    EXPECT_EQ(At(gif.frames[0], 0, 0), red);
    EXPECT_EQ(At(gif.frames[1], 1, 1), green);
    EXPECT_EQ(At(gif.frames[1], 2, 1), red); // transparent index shows the canvas
    // The canvas is reported before the frame's own disposal, so the blue patch is still there.
    EXPECT_EQ(At(gif.frames[2], 0, 0), blue);
    // Frame 3 was disposed to background over its own area only.
    EXPECT_EQ(At(gif.frames[3], 0, 0), background);
    // This pixel was green before the blue patch; disposal 2 clears it and does not bring the
    // green back.
    EXPECT_EQ(At(gif.frames[3], 1, 1), background);
    EXPECT_EQ(At(gif.frames[3], 2, 2), green);
    EXPECT_EQ(At(gif.frames[3], 3, 3), green);
    // Frame 4 was disposed back to the canvas before it.
    EXPECT_EQ(At(gif.frames[4], 3, 3), red);
    // The last frame is drawn on the restored canvas.
    EXPECT_EQ(At(gif.frames[4], 3, 0), green);
    // The area cleared after the third frame is still clear, so restoring did not go back further
    // than one frame.
    EXPECT_EQ(At(gif.frames[4], 0, 0), background);
}

TEST(GifDecoder, CanvasOutsideTheFirstFrameAndUnderItsTransparentIndexStaysTransparent) {
    // The 2x2 frame at (1,1) uses index 3 as transparent for its top right and bottom left pixels.
    GifFrameSpec corner{1, 1, 2, 2, {1, 3, 3, 1}, 10, 0, 3};
    DecodedGif gif = Decode(test::MakeGif(4, 4, kPalette, {corner}));
    ASSERT_TRUE(gif.result.ok) << gif.result.error;
    EXPECT_EQ(At(gif.frames[0], 0, 0), (Rgba{0, 0, 0, 0})); // never drawn
    EXPECT_EQ(At(gif.frames[0], 2, 1), (Rgba{0, 0, 0, 0})); // transparent index
    EXPECT_EQ(At(gif.frames[0], 1, 1), (Rgba{255, 0, 0, 255}));
}

TEST(GifDecoder, InterlacedFrameRowsLandInPlace) {
    // Nine rows put a second row, 8, into the first pass.
    GifFrameSpec f{0, 0, 2, 9, {}, 10, 0, -1, true};
    // The colour follows the row number modulo 3. Rows left in file order would put row 8, with
    // colour 2, where row 1 with colour 1 belongs.
    for (int row = 0; row < 9; ++row)
        f.indices.push_back(row % 3), f.indices.push_back(row % 3);
    DecodedGif gif = Decode(test::MakeGif(2, 9, kPalette, {f}));
    ASSERT_TRUE(gif.result.ok);
    const Rgba colours[3] = {{10, 10, 10, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(At(gif.frames[0], 1, row), colours[row % 3]) << row;
}

TEST(GifDecoder, DamagedFilesReportAndKeepCompleteFrames) {
    GifFrameSpec a{0, 0, 4, 4, std::vector<uint8_t>(16, 1), 10, 0, -1};
    GifFrameSpec b{0, 0, 4, 4, std::vector<uint8_t>(16, 2), 10, 0, -1};
    std::vector<uint8_t> good = test::MakeGif(4, 4, kPalette, {a, b});
    std::vector<uint8_t> wrongMagic = good;
    // Byte 0 is the G of the GIF signature.
    wrongMagic[0] = 'J';
    EXPECT_EQ(Decode(wrongMagic).result.error, "Failed to load gif image");
    // Six signature bytes and the screen width; the rest of the screen descriptor is cut off.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);
    EXPECT_FALSE(Decode(headerOnly).result.ok);
    std::vector<uint8_t> absurd = good;
    absurd[6] = absurd[7] = absurd[8] = absurd[9] = 0xFF; // 65535 x 65535 logical screen
    EXPECT_EQ(Decode(absurd).result.error, "Failed to load gif image");
    // 13 bytes are the signature and screen descriptor, 12 the four palette entries.
    std::vector<uint8_t> noFrames(good.begin(), good.begin() + 13 + 12); // header + palette
    // 0x3B is the GIF trailer, so the file ends properly but holds no image, which has its own
    // message.
    noFrames.push_back(0x3B);
    EXPECT_EQ(Decode(noFrames).result.error, "Failed to parse gif image");
    // The cut takes the trailer and the end of the second frame. That frame's control block and
    // descriptor alone take 18 bytes, so the first frame stays whole and is still delivered.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 12);
    DecodedGif partial = Decode(truncated);
    EXPECT_TRUE(partial.result.ok);
    EXPECT_EQ(partial.frames.size(), 1u);
}

TEST(BoxResample, HalvingAveragesAndIgnoresTransparentColour) {
    PixelBuffer src;
    src.Allocate(4, 2);
    const uint8_t pixels[8][4] = {{200, 0, 0, 255}, {100, 0, 0, 255}, {0, 0, 0, 0}, {0, 90, 0, 255},
                                  {200, 0, 0, 255}, {100, 0, 0, 255}, {0, 0, 0, 0}, {0, 90, 0, 255}};
    for (int i = 0; i < 8; ++i)
        std::copy_n(pixels[i], 4, &src.rgba[i * 4]);
    PixelBuffer half = BoxResample(src, 2, 1);
    ASSERT_EQ(half.width, 2u);
    // Each output pixel covers a 2x2 block: (200 + 100 + 200 + 100) / 4 = 150.
    EXPECT_EQ(At(half, 0, 0), (Rgba{150, 0, 0, 255}));
    // Alpha is (0 + 255 + 0 + 255) / 4 = 127.5, cut to 127. Colour is weighted by alpha, so green
    // stays 90; a plain average would darken it to 45.
    EXPECT_EQ(At(half, 1, 0), (Rgba{0, 90, 0, 127})); // colour from the opaque pixel only
    // Enlarging repeats source pixels at these corners: (0, 3) comes from (0, 1) and (7, 0) from
    // (3, 0).
    PixelBuffer doubled = BoxResample(src, 8, 4);
    EXPECT_EQ(At(doubled, 0, 3), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(At(doubled, 7, 0), (Rgba{0, 90, 0, 255}));
}

} // namespace
} // namespace orbix

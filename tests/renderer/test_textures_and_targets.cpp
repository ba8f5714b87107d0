// Texture sampling (filters, wrap modes, updates, read-back) and rendering into images.
#include "RendererFixture.h"

namespace orbix::test {
namespace {

// A test uploads a small image whose texels are known and stretches it over the whole target, then
// checks single pixels. On a 64-pixel target, pixel x samples u = (x + 0.5) / 64 * uvMax, which is
// how the expected texels below are worked out.
class Textures : public RendererFixture {
  protected:
    void SetUp() override {
        RendererFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before renderer_ is used.
        if (HasFatalFailure()) return; // no window or renderer
        tex_ = Keep(renderer_->MakeTexColorShader());
        ASSERT_NE(tex_, nullptr);
    }
    // 2x2: red, green / blue, white (top row first in memory = uv v 0).
    static std::vector<uint8_t> Checker() {
        return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    }
    // Clears to black first, so a draw that leaves no mark reads as black and not as the previous
    // image. EXPECT is used because gtest's ASSERT macros need a function that returns void.
    Rgba DrawAndRead(RendererImage* image, int x, int y, float uvMax = 1.0f) {
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        EXPECT_EQ(Draw(tex_, Quad(-1, -1, 1, 1, {255, 255, 255, 255}, 0, uvMax), Opaque(), image), 0);
        return Pixel(x, y);
    }
    Shader* tex_ = nullptr;
};

TEST_F(Textures, NearestAndLinearMagnification) {
    // Pixel 30 gives u = 30.5 / 64 = 0.48, still in texel column 0, while pixel 34 gives 0.54, in
    // column 1. Both have v = 0.48, in the top row.
    RendererImage* nearest = Image(2, 2, Checker(), kImageMagNearest | kImageMinNearest);
    // uv (0,0) is the quad's top-left; texel row 0 is uploaded first.
    EXPECT_TRUE(Near(DrawAndRead(nearest, 30, 30), {255, 0, 0, 255})) << "just inside the red texel";
    EXPECT_TRUE(Near(DrawAndRead(nearest, 34, 30), {0, 255, 0, 255}));

    RendererImage* linear = Image(2, 2, Checker(), 0);
    // Each colour channel is 255 in two of the four texels, so an even mix gives about 128.
    // Nearest filtering would return the white texel here, which the upper bound rejects.
    const Rgba centre = DrawAndRead(linear, 32, 32);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_GT(centre[channel], 40) << "linear filtering mixes all four texels";
        EXPECT_LT(centre[channel], 215);
    }
}

TEST_F(Textures, SampleSettingsCanBeChangedAfterCreation) {
    RendererImage* image = Image(2, 2, Checker(), 0);
    ASSERT_EQ(renderer_->SetImageSampleSettings(image, kImageMagNearest | kImageMinNearest), 0);
    EXPECT_TRUE(Near(DrawAndRead(image, 31, 31), {255, 0, 0, 255}));
    // Only magnification is changed, and that is the filter in use when 2 texels cover the whole
    // target. If it were still nearest, pixel 32 would be pure white and red would not be below
    // 215.
    renderer_->SetImageMagFilter(image, 1);
    const Rgba centre = DrawAndRead(image, 32, 32);
    EXPECT_GT(centre[1], 40);
    EXPECT_LT(centre[0], 215);
}

TEST_F(Textures, WrapRepeatAndClamp) {
    // uv runs 0..2: the right half of the quad samples u in 1..2.
    RendererImage* repeat =
        Image(2, 2, Checker(), kImageMagNearest | kImageMinNearest | kImageWrapURepeat | kImageWrapVRepeat);
    // Pixel 36 gives u = 36.5 / 64 * 2 = 1.14, which repeats to 0.14 in the red column. Pixel 4
    // gives v = 0.14, so the top row is sampled whatever the vertical mode.
    EXPECT_TRUE(Near(DrawAndRead(repeat, 36, 4, 2.0f), {255, 0, 0, 255})) << "u past 1 starts again at red";

    RendererImage* clamp = Image(2, 2, Checker(), kImageMagNearest | kImageMinNearest);
    EXPECT_TRUE(Near(DrawAndRead(clamp, 36, 4, 2.0f), {0, 255, 0, 255})) << "u past 1 keeps the edge texel";

    // The same pixel turns from green to red on an existing image, so the mode takes effect
    // without creating the image again.
    renderer_->SetImageWrapU(clamp, 1);
    EXPECT_TRUE(Near(DrawAndRead(clamp, 36, 4, 2.0f), {255, 0, 0, 255}));
}

TEST_F(Textures, RepeatOnANonPowerOfTwoSideIsRefused) {
    RendererImage* wide = Image(300, 4, std::vector<uint8_t>(300 * 4 * 4, 255), 0);
    // The two sides are judged separately: 300 is refused for U although the height would be
    // allowed to repeat.
    renderer_->SetImageWrapU(wide, 1);
    EXPECT_EQ(reports_.LastError(), "Cannot set image wrap mode to repeat on an image that is not a power of "
                                    "two in size when using OpenGL2");
    // Without this the error from the U call would still be in the list and fail the check on V.
    reports_.errors.clear();
    renderer_->SetImageWrapV(wide, 1);
    EXPECT_TRUE(reports_.errors.empty()) << "the height of 4 is a power of two";
}

TEST_F(Textures, CreatingAgainInTheSameSlotReusesTheTexture) {
    // A null slot asks for a new image; the second call finds the slot filled and must keep both
    // the object and its OpenGL name, even though the size grows from 2x2 to 4x4.
    RendererImage* slot = nullptr;
    ASSERT_EQ(renderer_->CreateImage2D(kImageRGBA8, 2, 2, Checker().data(), 0, &slot), 0);
    RendererImage* first = slot;
    const uint32_t name = renderer_->GetImageNativeHandle(slot);
    ASSERT_EQ(renderer_->CreateImage2D(kImageRGBA8, 4, 4, nullptr, 0, &slot), 0);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(renderer_->GetImageNativeHandle(slot), name);
    // This image was not added to images_, so the test deletes it itself.
    renderer_->DeleteImage(slot, 1);
}

TEST_F(Textures, SubImageUpdateAndReadBack) {
    RendererImage* image = Image(2, 2, Checker(), 0);
    const uint8_t yellow[4] = {255, 255, 0, 255};
    // Level 0, offset (1, 1), size 1x1: only the last texel is replaced.
    ASSERT_EQ(renderer_->UpdateSubImage2D(image, 0, 1, 1, 1, 1, yellow), 0);
    std::vector<uint8_t> data;
    ASSERT_EQ(renderer_->GetImageData(&image, data), 16u);
    // Texel (1, 1) starts at byte (1 * 2 + 1) * 4 = 12 of the 16, in the order the rows were
    // uploaded. The check after it shows that the first texel was left alone.
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 12, data.end()), std::vector<uint8_t>(yellow, yellow + 4));
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));

    // The image was created without mipmaps, so level 0 is the only one it has.
    EXPECT_EQ(renderer_->UpdateSubImage2D(image, 1, 0, 0, 1, 1, yellow), kRenderMipLevelMissing);
    EXPECT_EQ(reports_.LastError(), "Image mipmap level 1 does not exist, image has 1 mip levels");
}

TEST_F(Textures, AlphaImagesReadBackOneBytePerPixel) {
    RendererImage* alpha = nullptr;
    // A row here is 2 bytes, shorter than OpenGL's default row alignment of 4, so padded rows
    // could show up as a wrong size or shifted values.
    const uint8_t values[4] = {0, 64, 128, 255};
    ASSERT_EQ(renderer_->CreateImage2D(kImageR8, 2, 2, values, 0, &alpha), 0);
    images_.push_back(alpha);
    std::vector<uint8_t> data;
    ASSERT_EQ(renderer_->GetImageData(&alpha, data), 4u);
    EXPECT_EQ(data, std::vector<uint8_t>(values, values + 4));
}

TEST_F(Textures, GeneratedMipmapsAreUsedForMinification) {
    // 4x4 of alternating black and white columns averages to grey at the smallest level.
    std::vector<uint8_t> stripes;
    for (int i = 0; i < 16; ++i) {
        // Rows are 4 texels wide, an even number, so the parity of i is also the parity of the
        // column and the stripes run vertically.
        const uint8_t v = (i % 2) ? 255 : 0;
        stripes.insert(stripes.end(), {v, v, v, 255});
    }
    RendererImage* image = Image(4, 4, stripes, kImageGenerateMipmaps);
    renderer_->ClearRenderTarget(0, 0, 0, 1);
    // A 2x2-pixel quad samples the 1x1 level.
    const float px = 2.0f / kSize;
    ASSERT_EQ(Draw(tex_, Quad(-px, -px, px, px, {255, 255, 255, 255}), Opaque(), image), 0);
    const Rgba p = Pixel(32, 32);
    // Equal amounts of 0 and 255 average to about 128, while a single texel of the full-size level
    // would be 0 or 255 and fall outside the range.
    EXPECT_GT(p[0], 90);
    EXPECT_LT(p[0], 165);
}

TEST_F(Textures, FormatSupport) {
    for (int format : {0, 2, 9, 10})
        EXPECT_TRUE(renderer_->IsImageFormatSupported(format)) << format;
    for (int format : {1, 3, 5, 8, 11})
        EXPECT_FALSE(renderer_->IsImageFormatSupported(format)) << format;
    // A known format that is not supported is answered with a quiet false; only a number outside
    // the known formats, such as 12, also reports an error.
    EXPECT_TRUE(reports_.errors.empty());
    EXPECT_FALSE(renderer_->IsImageFormatSupported(12));
    EXPECT_EQ(reports_.LastError(), "Image format 12 is not recognised");
}

TEST_F(Textures, TextureListShorterThanSamplersUnbindsTheRest) {
    // A shader with two samplers drawn first with two textures, then with a list of one.
    Shader* two = Keep(renderer_->LoadShader(
        "attribute vec3 position;\nattribute vec2 uv;\nvarying vec2 uvVarying;\n"
        "void main() { gl_Position = vec4(position,1.0); uvVarying = uv; }\n",
        "uniform sampler2D texture0;\nuniform sampler2D texture1;\nvarying vec2 uvVarying;\n"
        "void main() { gl_FragColor = texture2D(texture0, uvVarying) + texture2D(texture1, uvVarying); }\n",
        "two", "two"));
    ASSERT_NE(two, nullptr) << reports_.LastError();
    // Single-texel images give the same colour at every uv, so the sum in the fragment shader is
    // red plus green, yellow, over the whole quad.
    RendererImage* red = Image(1, 1, {255, 0, 0, 255}, 0);
    RendererImage* green = Image(1, 1, {0, 255, 0, 255}, 0);
    const TextureBinding both[2] = {{red, nullptr}, {green, nullptr}};
    RendererVertices* quad = Quad(-1, -1, 1, 1, {0, 0, 0, 0});
    renderer_->BindPipeline(nullptr, two, Opaque(), LayoutFor(*two), nullptr);
    TextureList list{both, 2};
    ASSERT_EQ(renderer_->BindShaderConstants(nullptr, two, {}, {}, &list, nullptr), 0);
    ASSERT_EQ(renderer_->DrawVertices(nullptr, quad, -1), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 255, 0, 255}));

    // The green binding is still in the array behind the list, so only the count tells the
    // renderer that stage 1 has no texture now.
    list.count = 1;
    ASSERT_EQ(renderer_->BindShaderConstants(nullptr, two, {}, {}, &list, nullptr), 0);
    ASSERT_EQ(renderer_->DrawVertices(nullptr, quad, -1), 0);
    // Green can come from stage 1 alone. There is no clear between the draws, so the second quad
    // has to overwrite the yellow left by the first.
    EXPECT_EQ(Pixel(32, 32)[1], 0) << "stage 1 must sample no texture";
}

// Adds nothing to the fixture; it gives the tests that render into images a suite name of their
// own.
class RenderTargets : public Textures {};

TEST_F(RenderTargets, DrawIntoAnImageThenSampleIt) {
    RendererImage* target = nullptr;
    ASSERT_EQ(
        renderer_->CreateImage2D(kImageRGBA8, 32, 32, nullptr, kImageMagNearest | kImageMinNearest, &target),
        0);
    images_.push_back(target);
    RendererFrameBuffer* fb = nullptr;
    ASSERT_EQ(renderer_->CreateFrameBuffer(target, nullptr, kFrameBufferOwnDepth, &fb), 0)
        << reports_.LastError();

    Shader* colour = Keep(renderer_->MakeColorShader());
    ASSERT_EQ(renderer_->BindFrameBuffer(fb), 0);
    // The viewport is set by hand to the image's size, and set back to the window's after
    // unbinding, or the later full-target draws would fill only part of the window.
    renderer_->SetViewport(0, 0, 32, 32);
    renderer_->ClearRenderTarget(0, 1, 0, 1);
    ASSERT_EQ(Draw(colour, Quad(-1, -1, 0, 1, {255, 0, 0, 255}), Opaque()), 0); // left half red
    ASSERT_EQ(renderer_->BindFrameBuffer(nullptr), 0);
    renderer_->SetViewport(0, 0, kSize, kSize);

    // Pixel 10 samples u = 0.16, in the red half, and pixel 54 samples 0.85, where only the green
    // clear was written. The split is left to right, so the result does not depend on which row of
    // the image is stored first.
    EXPECT_TRUE(Near(DrawAndRead(target, 10, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(DrawAndRead(target, 54, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(54, 32), {0, 255, 0, 255})) << "the window was not drawn into";
    EXPECT_EQ(renderer_->DeleteFrameBuffer(fb), 0);
}

TEST_F(RenderTargets, FrontFaceIsFlippedWhileAnImageIsBound) {
    RendererImage* target = nullptr;
    ASSERT_EQ(renderer_->CreateImage2D(kImageRGBA8, 8, 8, nullptr, 0, &target), 0);
    images_.push_back(target);
    RendererFrameBuffer* fb = nullptr;
    ASSERT_EQ(renderer_->CreateFrameBuffer(target, nullptr, 0, &fb), 0);
    Shader* colour = Keep(renderer_->MakeColorShader());
    ASSERT_EQ(renderer_->BindFrameBuffer(fb), 0);
    renderer_->SetViewport(0, 0, 8, 8);
    renderer_->ClearRenderTarget(0, 0, 0, 1);
    RenderState state = Opaque();
    state.SetCull(kCullBack);
    state.SetFrontCCW(false); // cw front: the ccw quad would be culled on the window
    ASSERT_EQ(Draw(colour, Quad(-1, -1, 1, 1, {255, 255, 255, 255}), state), 0);
    std::vector<uint8_t> pixels;
    // Has to run while the image is still bound. The quad is white and the clear black, so 255
    // means the quad survived culling.
    renderer_->ReadScreenPixels(pixels, 4, 4, 1, 1);
    EXPECT_EQ(pixels[0], 255) << "inside an image the winding is inverted";
    renderer_->BindFrameBuffer(nullptr);
    renderer_->DeleteFrameBuffer(fb);
}

TEST_F(RenderTargets, DepthOnlyTargetIsComplete) {
    RendererImage* depth = nullptr;
    ASSERT_EQ(renderer_->CreateDepthImage2D(kImageDepth24, 16, 16, 0, &depth), 0);
    images_.push_back(depth);
    RendererFrameBuffer* fb = nullptr;
    // No colour image is given, so creation must succeed with depth alone. EXPECT lets the test go
    // on to the delete if it does not.
    EXPECT_EQ(renderer_->CreateFrameBuffer(nullptr, depth, 0, &fb), 0) << reports_.LastError();
    renderer_->DeleteFrameBuffer(fb);
}

} // namespace
} // namespace orbix::test

// Custom corner UVs, user shaders (with the sprite's own position and size) and the scene
// depth, drawn on a real window and read back.
#include <gtest/gtest.h>

#include "graphics2d/Graphics2DTestImages.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/SpriteDrawManager.h"
#include "renderer/ReportCapture.h"
#include "renderer/Shader.h"
#include "renderer/ShaderRegistry.h"
#include <orbix/Images.h>
#include <orbix/Shaders.h>
#include <orbix/Sprites.h>

namespace orbix {
namespace {

using test::ColourNear;

// Fixture for tests that draw sprites and read pixels back. Each test draws with Clear and
// DrawFrame, or with single passes, before it samples a colour.
class SpritePixelCommands : public test::RenderFixture {
  protected:
    void TearDown() override {
        // User shaders are deleted before the base teardown, so one that a test leaves behind does
        // not carry over into the next test.
        ShaderRegistry().DeleteAll();
        RenderFixture::TearDown();
    }
    // Pairs the given pixel source with the renderer's own sprite vertex source. A result of 0
    // means that loading failed, so callers assert on it before using the ID.
    uint32_t SpriteShader(const std::string& pixel) {
        return LoadShaderFromString(renderer_->GetSpriteVertexSource(), pixel);
    }
    // A sprite of the image with its top-left corner at (x, 0), 200 × 200.
    static uint32_t SpriteAt(uint32_t image, float x) {
        const uint32_t s = CreateSprite(image);
        SetSpriteSize(s, 200, 200);
        SetSpritePosition(s, x, 0);
        return s;
    }
    // Reads the middle of a sprite placed by SpriteAt: x = 300 samples (400, 100). This holds only
    // while the sprite keeps its 200 × 200 size.
    std::array<int, 4> Centre(float x) { return VirtualPixel(x + 100, 100); }
};

TEST_F(SpritePixelCommands, CornerUVsReplaceTheImageRectangleUntilReset) {
    SetDefaultMagFilter(0);
    SetDefaultMinFilter(0);
    const uint32_t strip = test::AddImage(7, test::ColourStrip({{255, 0, 0, 255}, {0, 255, 0, 255}}, 4, 4));
    const uint32_t s = SpriteAt(strip, 0);
    // Mirrored: the left corners take the right edge of the image.
    SetSpriteUV(s, 1, 0, 1, 1, 0, 0, 0, 1);
    // Cloned after the corner UVs are set, so the copy has to carry them. At x = 400 its left half
    // is sampled at 450.
    const uint32_t clone = CloneSprite(s);
    SetSpritePosition(clone, 400, 0);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(50, 100), {0, 255, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 100), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(450, 100), {0, 255, 0})) << "a clone keeps the corner UVs";
    // All four corners on the red half: flips and UV offsets no longer apply.
    SetSpriteUV(s, 0.1f, 0.1f, 0.1f, 0.9f, 0.4f, 0.1f, 0.4f, 0.9f);
    SetSpriteFlip(s, 1, 0);
    Clear();
    DrawFrame();
    // All corners have u between 0.1 and 0.4, short of the colour change at 0.5, so even the right
    // half, green in a plain draw, reads red.
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 100), {255, 0, 0}));
    ResetSpriteUV(s);
    // The flip is cleared too, because the image rectangle is in use again and a mirrored draw
    // would swap the two colours expected below.
    SetSpriteFlip(s, 0, 0);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(50, 100), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 100), {0, 255, 0}));
}

// Sprites of one image and state alternate between a user shader and the default one, so a
// batch that ignored the shader would draw them all alike.
TEST_F(SpritePixelCommands, UserShaderDrawsInPlaceOfTheDefaultAndFallsBackWhenDeleted) {
    test::ReportCapture reports;
    const uint32_t blue = SpriteShader("void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n");
    ASSERT_NE(blue, 0u) << reports.LastError();
    const uint32_t white = CreateImageColor(255, 255, 255, 255);
    const uint32_t a = SpriteAt(white, 0);
    SpriteAt(white, 300); // keeps the default shader
    const uint32_t c = SpriteAt(white, 600);
    SetSpriteShader(a, blue);
    SetSpriteShader(c, blue);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(Centre(0), {0, 0, 255}));
    EXPECT_TRUE(ColourNear(Centre(300), {255, 255, 255}));
    EXPECT_TRUE(ColourNear(Centre(600), {0, 0, 255}));

    // Emptied so that the comparison below sees the refused call's report and nothing earlier.
    reports.errors.clear();
    SetSpriteShader(c, 999);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"Failed to set shader for sprite " +
                                                       std::to_string(c) + " - shader 999 does not exist"});
    SetSpriteShader(a, 0);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(Centre(0), {255, 255, 255})) << "shader 0 is the default";
    EXPECT_TRUE(ColourNear(Centre(600), {0, 0, 255})) << "a refused shader ID changes nothing";

    // Sprite c still refers to the shader here and nothing resets it, so the next draw has to find
    // the default by itself.
    DeleteShader(blue);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(Centre(600), {255, 255, 255})) << "a deleted shader gives way to the default";
    EXPECT_TRUE(ColourNear(Centre(300), {255, 255, 255}));
}

TEST_F(SpritePixelCommands, ShaderReadsEachSpritesOwnSize) {
    test::ReportCapture reports;
    const uint32_t bySize =
        SpriteShader("uniform vec2 orbix_spritesize;\n"
                     "void main() { gl_FragColor = vec4(orbix_spritesize.x / 1000.0, 0.0, 0.0, 1.0); }\n");
    ASSERT_NE(bySize, 0u) << reports.LastError();
    const uint32_t white = CreateImageColor(255, 255, 255, 255);
    const uint32_t narrow = SpriteAt(white, 0), wide = SpriteAt(white, 300);
    SetSpriteSize(narrow, 250, 200);
    SetSpriteSize(wide, 750, 200);
    for (uint32_t s : {narrow, wide})
        SetSpriteShader(s, bySize);
    SetSpritePosition(wide, 300, 0);
    Clear();
    DrawFrame();
    // Red is width / 1000: 250 gives 0.25 × 255 = 63.75, about 64, and 750 gives 191.25, about
    // 191. One size shared by the whole batch would fail one of the two checks.
    EXPECT_TRUE(ColourNear(VirtualPixel(100, 100), {64, 0, 0}, 3));
    EXPECT_TRUE(ColourNear(VirtualPixel(600, 100), {191, 0, 0}, 3));
}

// The sprite has depth 100. It belongs to the pass behind the 3D scene only when its depth is
// greater than the scene depth: 99 puts it behind, while an equal 100 leaves it in front. A
// negative scene depth is kept as given.
TEST_F(SpritePixelCommands, SceneDepthDecidesWhichPassDrawsASprite) {
    const uint32_t s = SpriteAt(CreateImageColor(255, 255, 255, 255), 0);
    SetSpriteDepth(s, 100);
    struct Case {
        int sceneDepth;
        bool behind;
    };
    for (const Case c : {Case{5000, false}, Case{99, true}, Case{100, false}, Case{-7, true}}) {
        SetGlobal3DSceneDepth(c.sceneDepth);
        EXPECT_EQ(GetGlobal3DSceneDepth(), c.sceneDepth);
        Clear();
        // Each pass is drawn alone after its own Clear, so the pixel shows whether that pass drew
        // the sprite. Together the two checks require exactly one pass to draw it.
        SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kBehind3D);
        EXPECT_EQ(ColourNear(Centre(0), {255, 255, 255}), c.behind) << "scene depth " << c.sceneDepth;
        Clear();
        SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kFront);
        EXPECT_EQ(ColourNear(Centre(0), {255, 255, 255}), !c.behind) << "scene depth " << c.sceneDepth;
    }
}

} // namespace
} // namespace orbix

// Sprites, the draw manager and texts drawn on a real window and read back.
#include <gtest/gtest.h>

#include "core/FrameState.h"
#include "frame/DisplayMapping.h"
#include "graphics2d/Graphics2DTestImages.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/SpriteDrawManager.h"
#include "graphics2d/SpriteDrawing.h"
#include <orbix/Images.h>
#include <orbix/Sprites.h>
#include <orbix/Text.h>

namespace orbix {
namespace {

using test::ColourNear;
using Sprite2DPixels = test::RenderFixture;

uint32_t WhiteImage() {
    return CreateImageColor(255, 255, 255, 255);
}

TEST_F(Sprite2DPixels, PositionSizeColourAndAlphaLandOnTheRightPixels) {
    uint32_t s = CreateSprite(WhiteImage());
    SetSpritePosition(s, 192, 108);
    SetSpriteSize(s, 384, 216);
    SetSpriteColor(s, 255, 0, 0, 255);
    uint32_t half = CreateSprite(WhiteImage());
    SetSpritePosition(half, 960, 540);
    SetSpriteSize(half, 200, 200);
    SetSpriteColor(half, 0, 0, 255, 128);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(200, 116), {255, 0, 0})); // just inside the top-left corner
    EXPECT_TRUE(ColourNear(VirtualPixel(570, 318), {255, 0, 0})); // just inside the bottom-right
    EXPECT_TRUE(ColourNear(VirtualPixel(180, 116), {0, 0, 0}));   // left of it
    EXPECT_TRUE(ColourNear(VirtualPixel(590, 330), {0, 0, 0}));   // beyond it
    EXPECT_TRUE(ColourNear(VirtualPixel(1060, 640), {0, 0, 128}, 3));
    // The letterbox bar above the canvas is not drawn into.
    EXPECT_TRUE(ColourNear(PixelAt(300, 50), {0, 0, 0}));
}

TEST_F(Sprite2DPixels, SmallerDepthIsDrawnInFrontAndEqualDepthBlendedNewerOnTop) {
    uint32_t image = WhiteImage();
    uint32_t nearGreen = CreateSprite(image);
    uint32_t farRed = CreateSprite(image);
    for (uint32_t s : {nearGreen, farRed})
        SetSpriteSize(s, 300, 300), SetSpritePosition(s, 100, 100);
    SetSpriteColor(nearGreen, 0, 255, 0, 255);
    SetSpriteColor(farRed, 255, 0, 0, 255);
    SetSpriteDepth(nearGreen, 5);
    SetSpriteDepth(farRed, 20);
    // Two half-transparent sprites of equal depth: the newer one is drawn last.
    uint32_t olderBlue = CreateSprite(image), newerWhite = CreateSprite(image);
    for (uint32_t s : {olderBlue, newerWhite})
        SetSpriteSize(s, 200, 200), SetSpritePosition(s, 1000, 300);
    SetSpriteColor(olderBlue, 0, 0, 255, 255);
    SetSpriteColorAlpha(olderBlue, 254);
    SetSpriteColor(newerWhite, 255, 255, 0, 254);
    uint32_t negative = CreateSprite(image);
    SetSpriteSize(negative, 100, 100);
    SetSpritePosition(negative, 150, 150);
    SetSpriteColor(negative, 0, 255, 255, 255);
    SetSpriteDepth(negative, -3);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(300, 300), {0, 255, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(1100, 400), {254, 254, 1}, 4));
    EXPECT_TRUE(ColourNear(VirtualPixel(200, 200), {0, 255, 255}));
}

TEST_F(Sprite2DPixels, OnlyDepthsAboveTheSceneDepthAreDrawnBehindThe3DScene) {
    uint32_t image = WhiteImage();
    uint32_t behind = CreateSprite(image), atScene = CreateSprite(image);
    SetSpritePosition(behind, 0, 0);
    SetSpritePosition(atScene, 600, 0);
    for (uint32_t s : {behind, atScene})
        SetSpriteSize(s, 300, 300);
    SetSpriteDepth(behind, 5001);
    SetSpriteDepth(atScene, 5000);
    Clear();
    SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kBehind3D);
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 150), {255, 255, 255}));
    EXPECT_TRUE(ColourNear(VirtualPixel(750, 150), {0, 0, 0}));
    Clear();
    SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kFront);
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 150), {0, 0, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(750, 150), {255, 255, 255}));
}

// A frame with every sprite in front lets the pass behind skip the sprites; one made deeper
// afterwards, by a new depth or as the clone of a deep sprite the manager never held, must
// still be drawn behind the scene in the next frame.
TEST_F(Sprite2DPixels, SpritesThatBecomeDeeperThanTheSceneAreDrawnBehindItNextFrame) {
    uint32_t moved = CreateSprite(WhiteImage());
    SetSpriteSize(moved, 300, 300);
    SetSpritePosition(moved, 0, 0);
    uint32_t dummy = CreateDummySprite();
    SetSpriteSize(dummy, 300, 300);
    SetSpritePosition(dummy, 600, 0);
    SetSpriteDepth(dummy, 7000);
    Clear();
    DrawFrame();
    ASSERT_TRUE(ColourNear(VirtualPixel(150, 150), {255, 255, 255}));
    ASSERT_TRUE(ColourNear(VirtualPixel(750, 150), {0, 0, 0})) << "a dummy sprite is not drawn";

    SetSpriteDepth(moved, 6000);
    const uint32_t clone = CloneSprite(dummy);
    ASSERT_NE(clone, 0u);
    Clear();
    SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kBehind3D);
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 150), {255, 255, 255})) << "sprite given a deeper depth";
    EXPECT_TRUE(ColourNear(VirtualPixel(750, 150), {255, 255, 255})) << "clone of a deep sprite";
    Clear();
    SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kFront);
    EXPECT_TRUE(ColourNear(VirtualPixel(150, 150), {0, 0, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(750, 150), {0, 0, 0}));
}

TEST_F(Sprite2DPixels, UVOffsetScrollsARepeatingImage) {
    SetDefaultWrapU(1);
    SetDefaultMagFilter(0);
    SetDefaultMinFilter(0);
    uint32_t strip = test::AddImage(7, test::ColourStrip({{255, 0, 0, 255}, {0, 255, 0, 255}}, 4, 4));
    uint32_t s = CreateSprite(strip);
    SetSpriteSize(s, 400, 100);
    SetSpritePosition(s, 0, 0);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(100, 50), {255, 0, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(300, 50), {0, 255, 0}));
    SetSpriteUVOffset(s, 0.5f, 0);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(100, 50), {0, 255, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(300, 50), {255, 0, 0})); // wrapped round to the start
}

TEST_F(Sprite2DPixels, AnimationFrameFromASheet) {
    SetDefaultMagFilter(0);
    SetDefaultMinFilter(0);
    uint32_t sheet = test::AddImage(
        8,
        test::ColourStrip({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}}, 8, 8));
    uint32_t s = CreateSprite(sheet);
    SetSpriteAnimation(s, 8, 8, 4);
    EXPECT_EQ(GetSpriteFrameCount(s), 4);
    EXPECT_FLOAT_EQ(GetSpriteWidth(s), 8);
    SetSpriteSize(s, 200, 200);
    SetSpritePosition(s, 100, 100);
    SetSpriteFrame(s, 3);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(200, 200), {0, 0, 255}));
    PlaySprite(s, 10, 0);
    SpriteManager().Update(0.45f); // three steps to the last frame, the fourth ends the play
    EXPECT_EQ(GetSpriteCurrentFrame(s), 4);
    EXPECT_EQ(GetSpritePlaying(s), 0);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(200, 200), {255, 255, 0}));
}

TEST_F(Sprite2DPixels, ConsecutiveSpritesSharingImageAndStateBatchIntoOneDraw) {
    uint32_t a = WhiteImage(), b = WhiteImage();
    for (int i = 0; i < 30; ++i) {
        uint32_t s = CreateSprite(i < 20 ? a : b);
        SetSpritePosition(s, 10.0f * i, 10);
    }
    Clear();
    QuadStats() = {};
    DrawFrame();
    EXPECT_EQ(SpriteManager().Stats().batchDraws, 2u);
    EXPECT_EQ(SpriteManager().Stats().batchedQuads, 30u);
    // Off-screen sprites are culled before batching.
    uint32_t away = CreateSprite(a);
    SetSpritePosition(away, 5000, 5000);
    DrawFrame();
    EXPECT_EQ(SpriteManager().Stats().batchedQuads, 30u);
}

TEST_F(Sprite2DPixels, TextCharactersAppearAtTheirLayoutPositions) {
    SetDefaultMagFilter(0);
    SetDefaultMinFilter(0);
    // A 16×6 grid font of 4×4 cells where only "A" (row 2, column 1) is solid white.
    PixelBuffer font;
    font.Allocate(64, 24);
    for (uint32_t y = 8; y < 12; ++y)
        for (uint32_t x = 4; x < 8; ++x)
            std::fill_n(font.Pixel(x, y), 4, 255);
    uint32_t fontImage = test::AddImage(9, std::move(font));
    uint32_t t = CreateText("A A");
    SetTextFontImage(t, fontImage);
    SetTextSize(t, 100);
    SetTextPosition(t, 400, 300);
    EXPECT_FLOAT_EQ(GetTextTotalWidth(t), 300);
    EXPECT_FLOAT_EQ(GetTextCharX(t, 2), 200);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(450, 350), {255, 255, 255}));
    EXPECT_TRUE(ColourNear(VirtualPixel(550, 350), {0, 0, 0})); // the space
    EXPECT_TRUE(ColourNear(VirtualPixel(650, 350), {255, 255, 255}));
    SetTextAlignment(t, 1);
    Clear();
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(300, 350), {255, 255, 255}));
    EXPECT_TRUE(ColourNear(VirtualPixel(400, 350), {0, 0, 0}));
    EXPECT_TRUE(ColourNear(VirtualPixel(500, 350), {255, 255, 255}));
}

// --- Culling and scissors on canvases that do not fill the window one to one ---

// Window pixel (top row 0) of a virtual point under the current display mapping.
std::array<int, 2> WindowPixelOf(float vx, float vy) {
    const DisplayState& d = Display();
    return {static_cast<int>(vx / d.virtualWidth * d.usedWidth + d.offsetX),
            static_cast<int>(vy / d.virtualHeight * d.usedHeight + d.offsetY)};
}

struct RotatedBarCase {
    const char* name;
    float displayAspect; // the 1920×1080 canvas shown at this aspect: P = aspect / (16/9)
    float width, height; // a bar turned upright, its far end reaching into the canvas
    float pivotX, pivotY;
    float probeX, probeY; // a canvas point the bar covers
};

// With P ≠ 1 a turned sprite reaches further along one axis than its unturned size: height / P
// across, or width · P down. Culling must keep it while any of it is on the canvas.
TEST_F(Sprite2DPixels, TurnedSpritesReachingIntoTheCanvasAreNotCulledWhenPixelsAreNotSquare) {
    const RotatedBarCase cases[] = {
        // P = 0.75 (no bars): 800 high turned reaches 533 across, from x = -450 to 83.
        {"narrower display", 4.0f / 3.0f, 20, 800, -450, 540, 40, 540},
        // P = 1.5 (bars above and below): 2800 wide turned reaches 2100 down, from y = -2000 to 100.
        {"wider display", 1.5f * 16 / 9, 2800, 40, 960, -2000, 960, 50},
    };
    for (const RotatedBarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Display().displayAspect = c.displayAspect;
        RecomputeDisplayMapping();
        const uint32_t bar = CreateSprite(WhiteImage());
        SetSpriteSize(bar, c.width, c.height);
        SetSpriteAngle(bar, 90);
        SetSpritePositionByOffset(bar, c.pivotX, c.pivotY);
        EXPECT_EQ(GetSpriteInScreen(bar), 1);
        Clear();
        DrawFrame();
        const auto [x, y] = WindowPixelOf(c.probeX, c.probeY);
        EXPECT_TRUE(ColourNear(PixelAt(x, y), {255, 255, 255}));
        DeleteSprite(bar);
    }
}

// The sprite scissor is in pixels of the drawing surface, which a high-density window counts
// twice as many of as window pixels; here the canvas is letterboxed as well, and the scissor
// sits in the canvas's upper part, so a mirrored rectangle would show too.
TEST_F(Sprite2DPixels, SpriteScissorCutsTheSurfacePixelsOfItsCanvasRectangle) {
    Display().deviceWidth = kWindowWidth / 2;
    Display().deviceHeight = kWindowHeight / 2;
    auto canvasSprite = [](uint32_t depth, std::array<uint32_t, 3> rgb) {
        const uint32_t s = CreateSprite(WhiteImage());
        SetSpriteSize(s, 1920, 1080);
        SetSpritePosition(s, 0, 0);
        SetSpriteDepth(s, static_cast<int>(depth));
        SetSpriteColor(s, rgb[0], rgb[1], rgb[2], 255);
        return s;
    };
    SetSpriteScissor(canvasSprite(10, {255, 255, 255}), 200, 100, 600, 300);
    SetSpriteScissor(canvasSprite(11, {255, 0, 0}), -500, -500, 100, 100);   // hangs off the top-left
    SetSpriteScissor(canvasSprite(12, {0, 255, 0}), -500, 1200, -400, 1300); // wholly off the surface
    Clear();
    DrawFrame();
    const struct {
        float x, y;
        std::array<int, 3> colour;
    } probes[] = {{400, 200, {255, 255, 255}}, {210, 110, {255, 255, 255}}, {590, 290, {255, 255, 255}},
                  {400, 880, {0, 0, 0}},       {150, 200, {0, 0, 0}},       {650, 200, {0, 0, 0}},
                  {400, 50, {0, 0, 0}},        {400, 350, {0, 0, 0}},       {50, 50, {255, 0, 0}},
                  {150, 50, {0, 0, 0}},        {50, 150, {0, 0, 0}},        {1800, 1000, {0, 0, 0}}};
    for (const auto& p : probes) {
        const auto [x, y] = WindowPixelOf(p.x, p.y);
        EXPECT_TRUE(ColourNear(PixelAt(x, y), p.colour)) << "at " << p.x << ", " << p.y;
    }
}

} // namespace
} // namespace orbix

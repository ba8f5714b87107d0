// The 3D stage below render scale 1, drawn through the whole frame cycle on the real window:
// the scene at a fraction of the canvas's pixels, scaled up, between the sharp 2D passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "core/FrameState.h"
#include "frame/EngineWindowFixture.h"
#include "frame/FrameCycle.h"
#include "renderer/Renderer.h"
#include <orbix/Camera.h>
#include <orbix/Frame.h>
#include <orbix/Lights.h>
#include <orbix/Objects.h>
#include <orbix/Sprites.h>
#include <orbix/Transforms.h>
#include <orbix/Window.h>

namespace orbix::test {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

// A whole finished frame, addressed with y down from the top row.
class Picture {
  public:
    explicit Picture(std::vector<uint8_t> rgba) : rgba_(std::move(rgba)) {}
    Pixel At(int x, int y) const {
        const uint8_t* p = &rgba_.at((static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4);
        return {p[0], p[1], p[2], p[3]};
    }
    bool operator==(const Picture& other) const { return rgba_ == other.rgba_; }

  private:
    std::vector<uint8_t> rgba_;
};

// Where a run of pixels goes from black to full red: the first pixel that is not black, and
// the red values met before full red.
struct RedEdge {
    int first = -1;
    std::vector<int> ramp;
};

RedEdge FindRedEdge(const Picture& picture, int x, int y, int dx, int dy, int steps) {
    RedEdge edge;
    for (int i = 0; i < steps; ++i, x += dx, y += dy) {
        const int red = picture.At(x, y)[0];
        if (edge.first < 0 && red == 0) continue;
        if (edge.first < 0) edge.first = i;
        if (red == 255) break;
        edge.ramp.push_back(red);
    }
    return edge;
}

::testing::AssertionResult Near(const Pixel& got, const Pixel& want, int tolerance) {
    for (int k = 0; k < 3; ++k) {
        if (std::abs(got[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2]) << ") want ("
                   << int(want[0]) << ", " << int(want[1]) << ", " << int(want[2]) << ")";
    }
    return ::testing::AssertionSuccess();
}

class RenderScaleTest : public EngineWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NE(CurrentRenderer(), nullptr);
        SetSyncRate(0, 0);
        SetVirtualResolution(kWidth, kHeight); // one virtual unit a pixel
        SetCameraPosition(1, 0, 0, 0);
        SetCameraRotation(1, 0, 0, 0);
    }
    void TearDown() override {
        ResetEngine();
        SetScissor(0, 0, 0, 0);
        SetBorderColor(0, 0, 0);
        SetClearColor(0, 0, 0);
    }

    static Picture FrameAt(float scale) {
        SetRenderScale(scale);
        return Picture(AreaOfNextFrame(0, 0, kWidth, kHeight));
    }
    // An unlit box of one colour, seen face on.
    static uint32_t Box(float x, float y, float z, float width, float height, int r, int g, int b,
                        int a = 255) {
        const uint32_t box = CreateObjectBox(width, height, 1);
        SetObjectPosition(box, x, y, z);
        SetObjectColor(box, r, g, b, a);
        SetObjectLightMode(box, 0);
        return box;
    }
    static uint32_t Rectangle(float x, float y, float width, float height, int r, int g, int b, int depth) {
        const uint32_t sprite = CreateSprite(0u);
        SetSpritePosition(sprite, x, y);
        SetSpriteSize(sprite, width, height);
        SetSpriteColor(sprite, static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b),
                       255);
        SetSpriteDepth(sprite, depth);
        return sprite;
    }
    static std::pair<uint32_t, uint32_t> TargetSize() {
        uint32_t width = 0, height = 0;
        SceneTargetSize(width, height);
        return {width, height};
    }
};

// A red box spanning about x 435-743 and y 230-461; a white sprite in front of it from x 601.
// Scaled up twice with linear filtering, an edge between two target pixels becomes a ramp of
// two window pixels (a quarter and three quarters of the colour) that starts at an odd pixel,
// the second of a pair.
TEST_F(RenderScaleTest, AtHalfScaleTheSceneIsHalfResolutionWhileFrontSpritesStaySharp) {
    Box(1, 0.5f, 10, 4, 3, 255, 0, 0);
    Rectangle(601, 300, 100, 100, 255, 255, 255, 10);

    const Picture full = FrameAt(1.0f);
    const Picture half = FrameAt(0.5f);

    for (const auto& [name, dx, dy] : {std::tuple{"left edge", 1, 0}, std::tuple{"top edge", 0, 1}}) {
        const int x = dx ? 380 : 500, y = dx ? 250 : 180;
        const RedEdge sharp = FindRedEdge(full, x, y, dx, dy, 120);
        ASSERT_GE(sharp.first, 0) << name << ": the box is not where it should be";
        EXPECT_TRUE(sharp.ramp.empty()) << name << " at full scale goes straight from black to red";

        const RedEdge blocky = FindRedEdge(half, x, y, dx, dy, 120);
        ASSERT_EQ(blocky.ramp.size(), 2u) << name;
        EXPECT_NEAR(blocky.ramp[0], 64, 4) << name;
        EXPECT_NEAR(blocky.ramp[1], 191, 4) << name;
        EXPECT_EQ(((dx ? x : y) + blocky.first) % 2, 1) << name << " starts inside a pair of window pixels";
        EXPECT_LE(std::abs(blocky.first - sharp.first), 2) << name << " stays where it was";
    }
    EXPECT_EQ(half.At(600, 350), (Pixel{255, 0, 0, 255})) << "the box beside the sprite";
    EXPECT_EQ(half.At(601, 350), (Pixel{255, 255, 255, 255})) << "the sprite's first column, unblended";
    EXPECT_EQ(TargetSize(), (std::pair<uint32_t, uint32_t>{512, 384}));
}

// Over a backdrop behind the scene (a blue canvas with a one-pixel green line at an odd
// column): an opaque box whose colour has alpha one half, a half-transparent box, an additive
// box, all fogged a little. What the scene leaves uncovered is the backdrop to the pixel, and
// each box looks as it does at full scale.
TEST_F(RenderScaleTest, TheBackdropShowsWhereTheSceneDrawsNothingAsAtFullScale) {
    Rectangle(0, 0, kWidth, kHeight, 0, 0, 100, 9000);
    Rectangle(101, 0, 1, kHeight, 0, 255, 0, 8999);
    Box(-4, 0, 10, 2, 2, 255, 0, 0, 128);
    SetObjectTransparency(Box(0, 0, 10, 2, 2, 0, 255, 0, 128), 1);
    SetObjectTransparency(Box(4, 0, 10, 2, 2, 100, 0, 0), 2);
    SetFogMode(1);
    SetFogColor(200, 200, 200);
    SetFogRange(5, 40);

    const Picture full = FrameAt(1.0f);
    const Picture half = FrameAt(0.5f);
    for (int x : {100, 101, 102, 600, 1023}) {
        EXPECT_EQ(half.At(x, 100), full.At(x, 100)) << "backdrop at column " << x;
        EXPECT_EQ(half.At(x, 700), full.At(x, 700)) << "backdrop at column " << x;
    }
    EXPECT_EQ(half.At(101, 100), (Pixel{0, 255, 0, 255}));
    for (const auto& [name, x] : {std::pair{"opaque", 204}, {"blended", 512}, {"additive", 820}})
        EXPECT_TRUE(Near(half.At(x, 384), full.At(x, 384), 3)) << name << " box";
}

// A 1920×1080 canvas in the 1024×768 window: 1024×576 pixels between bars of 96. A blue wall
// behind the red box fills the whole view, so only the bars keep the scene out.
TEST_F(RenderScaleTest, LetterboxedCanvasShowsTheSceneInTheSamePlaceBetweenItsBars) {
    SetVirtualResolution(1920, 1080);
    SetBorderColor(0, 255, 0);
    Box(1, 0.5f, 10, 4, 3, 255, 0, 0);
    Box(0, 0, 50, 500, 500, 0, 0, 255);

    const Picture full = FrameAt(1.0f);
    const Picture half = FrameAt(0.5f);
    EXPECT_EQ(TargetSize(), (std::pair<uint32_t, uint32_t>{512, 288}));
    for (int y : {0, 95, 672, 767})
        EXPECT_EQ(half.At(512, y), (Pixel{0, 255, 0, 255})) << "bar row " << y;
    EXPECT_EQ(half.At(512, 96), (Pixel{0, 0, 255, 255})) << "the canvas's first row";
    // Half-way up each edge's ramp at half scale is where the full-scale edge lies.
    const auto halfRed = [](const Picture& p, int x, int y, int dx, int dy) {
        for (int i = 0; i < 200; ++i)
            if (p.At(x + i * dx, y + i * dy)[0] >= 128) return i;
        return -1;
    };
    EXPECT_NEAR(halfRed(half, 380, 300, 1, 0), halfRed(full, 380, 300, 1, 0), 1) << "left edge";
    EXPECT_NEAR(halfRed(half, 500, 150, 0, 1), halfRed(full, 500, 150, 0, 1), 1) << "top edge";
    EXPECT_NE(halfRed(full, 500, 150, 0, 1), -1);
}

// Below scale 1 a layer of the canvas's scaled size; at scale 1 a stand-in of the window's.
TEST_F(RenderScaleTest, TargetFollowsTheScaleTheCanvasAndTheWindow) {
    Box(0, 0, 10, 1, 1, 255, 0, 0);
    struct Case {
        float scale;
        int virtualWidth, virtualHeight;
        uint32_t width, height;
    };
    const Case cases[] = {{0.5f, 1024, 768, 512, 384},  {0.75f, 1024, 768, 768, 576},
                          {0.25f, 1024, 768, 256, 192}, {0.5f, 1920, 1080, 512, 288},
                          {0.3f, 1024, 768, 307, 230},  {1.0f, 1024, 768, 1024, 768},
                          {1.0f, 1920, 1080, 1024, 768}};
    for (const Case& c : cases) {
        SetRenderScale(c.scale);
        SetVirtualResolution(c.virtualWidth, c.virtualHeight);
        PixelsOfNextFrame({});
        EXPECT_EQ(TargetSize(), (std::pair{c.width, c.height})) << c.scale << " of " << c.virtualWidth;
    }

    SetRenderScale(0.5f);
    SetVirtualResolution(1024, 768);
    SetWindowSize(800, 600, 0);
    ASSERT_TRUE(DrainEventsUntil([] { return ClientSizeIs(800, 600); }));
    UpdateDeviceSize(0, 0); // as the window's resize handling does
    PixelsOfNextFrame({});
    const auto resized = TargetSize();
    SetWindowSize(kWidth, kHeight, 0);
    ASSERT_TRUE(DrainEventsUntil([] { return ClientSizeIs(kWidth, kHeight); }));
    UpdateDeviceSize(0, 0);
    // The driver gives the window buffers of the new size at the next present: one frame,
    // so the clear that starts the next one lands in them.
    PixelsOfNextFrame({});
    EXPECT_EQ(resized, (std::pair<uint32_t, uint32_t>{400, 300}));

    DeleteAllObjects();
    PixelsOfNextFrame({});
    EXPECT_EQ(TargetSize(), (std::pair<uint32_t, uint32_t>{0, 0})) << "an empty scene needs no target";
}

// The same scene before and after frames at half scale, with a user scissor that the pass
// into the layer changes: the full-scale frames are identical to the byte.
TEST_F(RenderScaleTest, BackAtFullScaleTheFrameIsTheSameAgain) {
    SetScissor(40, 30, 1000, 700);
    Rectangle(0, 0, kWidth, kHeight, 0, 0, 100, 9000);
    Rectangle(601, 300, 100, 100, 255, 255, 255, 10);
    const uint32_t lit = CreateObjectSphere(3, 16, 16);
    SetObjectPosition(lit, -2, 0, 10);
    SetObjectTransparency(Box(2, 0, 8, 3, 3, 0, 255, 0, 100), 1);

    const Picture before = FrameAt(1.0f);
    const Picture half = FrameAt(0.5f);
    const Picture after = FrameAt(1.0f);
    EXPECT_FALSE(half == before) << "half scale changes the picture";
    EXPECT_TRUE(after == before);
    EXPECT_EQ(TargetSize(), (std::pair<uint32_t, uint32_t>{kWidth, kHeight})) << "the window's stand-in";
}

TEST_F(RenderScaleTest, ResetEngineRestoresFullScaleAndFreesTheTarget) {
    Box(0, 0, 10, 1, 1, 255, 0, 0);
    SetRenderScale(0.5f);
    PixelsOfNextFrame({});
    ASSERT_EQ(TargetSize(), (std::pair<uint32_t, uint32_t>{512, 384}));
    ResetEngine();
    EXPECT_FLOAT_EQ(GetRenderScale(), 1.0f);
    EXPECT_EQ(TargetSize(), (std::pair<uint32_t, uint32_t>{0, 0}));
}

} // namespace
} // namespace orbix::test

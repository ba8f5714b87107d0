// The virtual canvas shown in the window: bars, offsets, borders, the 2D projection and the
// pixel <-> virtual conversions.
#include <gtest/gtest.h>

#include "core/FrameState.h"
#include "frame/DisplayMapping.h"
#include "renderer/ShaderConstants.h"

namespace orbix::test {
namespace {

// Display() is state shared by the tests, so it is reset completely before the sizes are set;
// nothing from an earlier test carries over, and no window is needed.
void UseSurface(int width, int height) {
    DisplayState& d = Display();
    d = DisplayState{};
    d.deviceWidth = d.surfaceWidth = width;
    d.deviceHeight = d.surfaceHeight = height;
}

// Used sizes and offsets are in surface pixels, while borders are the same bars measured in
// virtual units.
struct MappingCase {
    const char* name;
    int virtualWidth, virtualHeight, surfaceWidth, surfaceHeight;
    float usedWidth, usedHeight, offsetX, offsetY, borderX, borderY;
};

class DisplayMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DisplayMappingTest, BarsOffsetsAndBorders) {
    const MappingCase& c = GetParam();
    UseSurface(c.surfaceWidth, c.surfaceHeight);
    SetVirtualResolution(c.virtualWidth, c.virtualHeight);
    const DisplayState& d = Display();
    EXPECT_FLOAT_EQ(d.usedWidth, c.usedWidth);
    EXPECT_FLOAT_EQ(d.usedHeight, c.usedHeight);
    EXPECT_FLOAT_EQ(d.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(d.offsetY, c.offsetY);
    EXPECT_NEAR(d.borderX, c.borderX, 1e-3f);
    EXPECT_NEAR(d.borderY, c.borderY, 1e-3f);
    EXPECT_FLOAT_EQ(d.pixelAspectFactor, 1.0f);
}

// The first case fits by width: 1080 * 1024 / 1920 = 576 rows are used, leaving (768 - 576) / 2 =
// 96 pixels per bar, or 96 * 1080 / 576 = 180 virtual units. The rounding cases make the used size
// match the surface's parity, so both bars are whole and equal: 1023 wide gives 575.4 rows, which
// becomes 575 in a height of 767 but 576 in 768.
INSTANTIATE_TEST_SUITE_P(
    Canvases, DisplayMappingTest,
    ::testing::Values(
        MappingCase{"WideCanvasInAFourByThreeWindow", 1920, 1080, 1024, 768, 1024, 576, 0, 96, 0, 180},
        MappingCase{"SameAspectHasNoBars", 1920, 1080, 1280, 720, 1280, 720, 0, 0, 0, 0},
        MappingCase{"TallCanvasGetsSideBars", 1080, 1920, 1024, 768, 432, 768, 296, 0, 740, 0},
        MappingCase{"OddHeightKeepsTheRoundedDownOddSize", 1920, 1080, 1023, 767, 1023, 575, 0, 96, 0,
                    96.0f * 1080 / 575},
        MappingCase{"EvenHeightRoundsUpToStayEven", 1920, 1080, 1023, 768, 1023, 576, 0, 96, 0, 180},
        MappingCase{"OddWidthRoundsUpToStayOdd", 800, 600, 1001, 500, 667, 500, 167, 0, 167.0f * 800 / 667,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// The canvas covers rows 96 to 672 of the window, so row 96 is virtual 0 and row 672 is virtual
// 1080. Going back, virtual 540 lands at 96 + 540 * 576 / 1080 = 384, the middle of the window.
TEST(DisplayMappingConversions, PixelsAndVirtualUnitsRoundTripThroughTheBars) {
    UseSurface(1024, 768);
    SetVirtualResolution(1920, 1080);
    EXPECT_FLOAT_EQ(ScreenToVirtualX(512), 960.0f);
    EXPECT_FLOAT_EQ(ScreenToVirtualY(96), 0.0f);
    EXPECT_FLOAT_EQ(ScreenToVirtualY(672), 1080.0f);
    EXPECT_EQ(VirtualToScreenY(0), 96);
    EXPECT_EQ(VirtualToScreenX(1920), 1024);
    EXPECT_EQ(VirtualToScreenY(540), 384);
}

// The projection spans the whole window and not just the canvas: with bars of 180 units, virtual y
// runs from -180 at the top to 1080 + 180 = 1260 at the bottom. Clip y points up while virtual y
// points down, hence +1 at the top.
TEST(DisplayMappingProjection, ShowsTheCanvasAndTheBarsAroundIt) {
    UseSurface(1024, 768);
    SetVirtualResolution(1920, 1080);
    const float* m = EngineConstants().ortho.Values();
    // Column-major: clip = m * (x, y, 0, 1).
    auto clipX = [m](float x) { return m[0] * x + m[12]; };
    auto clipY = [m](float y) { return m[5] * y + m[13]; };
    EXPECT_NEAR(clipX(0), -1.0f, 1e-6f);
    EXPECT_NEAR(clipX(1920), 1.0f, 1e-6f);
    EXPECT_NEAR(clipY(-180), 1.0f, 1e-6f) << "the top bar is at the top of the window";
    EXPECT_NEAR(clipY(1260), -1.0f, 1e-6f);
    EXPECT_NEAR(clipY(540), 0.0f, 1e-6f);
}

// The bar offset is checked as well as the sizes, since a zero size that got through would change
// the mapping too.
TEST(DisplayMappingDevice, ZeroSizeWithoutAWindowKeepsThePreviousSizes) {
    UseSurface(1024, 768);
    SetVirtualResolution(1920, 1080);
    UpdateDeviceSize(0, 0);
    EXPECT_EQ(GetDeviceWidth(), 1024);
    EXPECT_EQ(Display().surfaceHeight, 768);
    EXPECT_FLOAT_EQ(Display().offsetY, 96.0f);
}

// The virtual resolution is not set again after the resize, so the new bars must come from
// UpdateDeviceSize itself: 1920 x 1200 leaves (1200 - 1080) / 2 = 60 pixels above and below.
TEST(DisplayMappingDevice, NewSizeRecomputesTheBars) {
    UseSurface(1024, 768);
    SetVirtualResolution(1920, 1080);
    UpdateDeviceSize(1920, 1200);
    EXPECT_EQ(GetDeviceWidth(), 1920);
    EXPECT_EQ(GetDeviceHeight(), 1200);
    EXPECT_FLOAT_EQ(Display().usedHeight, 1080.0f);
    EXPECT_FLOAT_EQ(Display().offsetY, 60.0f);
}

// Both sizes become 1, which makes a square canvas; in a 640 x 480 surface the height limits it,
// so it is 480 pixels wide.
TEST(DisplayMappingResolution, NonPositiveSizesBecomeOne) {
    UseSurface(640, 480);
    SetVirtualResolution(0, -5);
    EXPECT_EQ(GetVirtualWidth(), 1);
    EXPECT_EQ(GetVirtualHeight(), 1);
    EXPECT_TRUE(Display().virtualMode);
    EXPECT_FLOAT_EQ(Display().usedWidth, 480.0f);
}

TEST(DisplayMappingScissor, AllZeroTurnsTheUserScissorOff) {
    UseSurface(1024, 768);
    SetScissor(100, 50, 10, 5);
    EXPECT_TRUE(Display().scissorSet);
    EXPECT_FLOAT_EQ(Display().scissor[0], 100.0f);
    SetScissor(0, 0, 0, 0);
    EXPECT_FALSE(Display().scissorSet);
}

// Order matters here: red reaches the border while both colours are still equal. Setting the
// border to blue makes them differ, so the later green must leave the border's blue at 1 and its
// green at 0.
TEST(DisplayColours, BorderFollowsTheClearColourOnlyWhileTheyMatch) {
    Display() = DisplayState{};
    SetClearColor(255, 0, 0);
    EXPECT_FLOAT_EQ(Display().borderColour[0], 1.0f) << "both were black, so the border follows";
    SetBorderColor(0, 0, 255);
    SetClearColor(0, 255, 0);
    EXPECT_FLOAT_EQ(Display().clearColour[1], 1.0f);
    EXPECT_FLOAT_EQ(Display().borderColour[2], 1.0f);
    EXPECT_FLOAT_EQ(Display().borderColour[1], 0.0f);
}

} // namespace
} // namespace orbix::test

// Placement of a new window, the saved rectangle's rules and the position file itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "PlatformFixture.h"
#include "platform/linux/files/FilePaths.h"
#include "platform/linux/window/WindowPosition.h"

namespace orbix::test {
namespace {

namespace fs = std::filesystem;

// Checks where a window is placed and how its rectangle is carried over through
// window_position.dat. A table drives RestoreSavedRectangle, direct calls drive PlaceNewWindow,
// and a fixture with temporary folders covers saving and loading. Saved rectangles are left,
// right, top, bottom, while placements are x, y, width, height, so the expected values convert
// between the two.
const ScreenRect kScreen{0, 0, 1920, 1080};

struct RestoreCase {
    const char* name;
    // Left, right, top, bottom: {100, 900, 50, 650} is an 800x600 window at (100, 50).
    WindowRectangle saved;
    ScreenRect screen;
    WindowPlacement expected;
};

class RestoreTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreTest, SavedRectangleBecomesAnOuterPlacementOnScreen) {
    const RestoreCase& c = GetParam();
    const WindowPlacement p = RestoreSavedRectangle(c.saved, c.screen);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    // A saved rectangle measures the window with its frame, unlike the client size asked for with
    // a new window.
    EXPECT_TRUE(p.outerSize);
}

// Size is raised to 100 first, then the window is shifted, not shrunk, to fit: a top of 1500 with
// height 600 becomes 1080 - 600 = 480, and a left of 3000 with width 800 becomes 1920 - 800 =
// 1120. When the window is larger than the screen the screen's own corner wins, giving 0 instead
// of 1920 - 4000. The two-monitor desktop starts at -1920, so a negative left is valid there.
INSTANTIATE_TEST_SUITE_P(
    Rules, RestoreTest,
    ::testing::Values(
        RestoreCase{"OnScreenUnchanged", {100, 900, 50, 650}, kScreen, {100, 50, 800, 600}},
        RestoreCase{"NarrowIsRaisedTo100AtTheSavedLeft", {300, 350, 100, 500}, kScreen, {300, 100, 100, 400}},
        RestoreCase{"ShortIsRaisedTo100", {10, 510, 20, 30}, kScreen, {10, 20, 500, 100}},
        RestoreCase{
            "BelowTheScreenMovesUpKeepingItsLeft", {200, 1000, 1500, 2100}, kScreen, {200, 480, 800, 600}},
        RestoreCase{"PastTheRightEdgeMovesLeft", {3000, 3800, 100, 700}, kScreen, {1120, 100, 800, 600}},
        RestoreCase{"LeftOfTheScreenIsPulledRight", {-900, -100, 100, 700}, kScreen, {0, 100, 800, 600}},
        RestoreCase{"SecondMonitorLeftOfThePrimaryIsKept",
                    {-1500, -700, 100, 700},
                    {-1920, 0, 3840, 1080},
                    {-1500, 100, 800, 600}},
        RestoreCase{"LargerThanTheScreenStartsAtItsCorner", {0, 4000, 0, 3000}, kScreen, {0, 0, 4000, 3000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceNewWindowTest, CentresAndKeepsTheRequestedClientSize) {
    // A position of -1, -1 asks for centring.
    const WindowPlacement p = PlaceNewWindow(1024, 768, -1, -1, kScreen);
    EXPECT_EQ(p.width, 1024);
    EXPECT_EQ(p.height, 768);
    EXPECT_EQ(p.x, (1920 - 1024) / 2);
    // 50 pixels come off the height before halving, so the window sits a little above the middle:
    // y is 131, not 156.
    EXPECT_EQ(p.y, (1080 - 768 - 50) / 2);
    EXPECT_FALSE(p.outerSize);
}

TEST(PlaceNewWindowTest, FitsIntoTheDesktopLessItsMarginsKeepingTheAspect) {
    // 1024x768 into an 800x600 desktop: the area is 785x520, height-limited.
    const WindowPlacement p = PlaceNewWindow(1024, 768, 0, 0, {0, 0, 800, 600});
    // Margins of 15 and 80 leave 785x520. Filling the width would need a height of 588, so height
    // decides and the width becomes 693 after truncation.
    EXPECT_EQ(p.height, 520);
    EXPECT_EQ(p.width, static_cast<int>(1024.0f * 520 / 768));
    // A wide request is width-limited.
    const WindowPlacement wide = PlaceNewWindow(4000, 1000, 0, 0, kScreen);
    // 1920 - 15 = 1905; the height follows the aspect, 476.25 cut to 476.
    EXPECT_EQ(wide.width, 1905);
    EXPECT_EQ(wide.height, static_cast<int>(1000.0f * 1905 / 4000));
}

TEST(PlaceNewWindowTest, ClampsThePositionInsideTheDesktop) {
    const WindowPlacement p = PlaceNewWindow(800, 600, 1500, -20, kScreen);
    // 1500 + 800 would run past the right edge, so x drops to 1120; the negative y rises to 0.
    EXPECT_EQ(p.x, 1920 - 800);
    EXPECT_EQ(p.y, 0);
    const WindowPlacement tiny = PlaceNewWindow(0, -5, 10, 10, kScreen);
    // Zero and negative sizes are raised to 1.
    EXPECT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.height, 1);
}

// A write folder and a current folder of our own, restored afterwards.
class PositionFileTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The process id keeps parallel runs apart; the removal below clears what an earlier run
        // with the same id left.
        root = fs::temp_directory_path() / ("orbix_window_position_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
        fs::create_directories(root / "app");
        // Must be read before BuildFoldersFrom, which changes the current folder.
        previousFolder = fs::current_path();
        // Building the folders makes the read folder current; the window is created before that.
        BuildFoldersFrom((root / "app" / "zindral").string(), (root / "data").string());
        fs::current_path(root / "cwd");
    }
    void TearDown() override {
        // Step out of the tree before deleting it, or the process would be left in a folder that
        // no longer exists.
        fs::current_path(previousFolder);
        fs::remove_all(root);
        PlatformTest::TearDown();
    }
    std::vector<unsigned char> WrittenBytes() {
        // Stream buffer iterators take raw bytes without skipping whitespace; a file that can't be
        // opened gives an empty vector.
        std::ifstream in(WriteForm("/window_position.dat"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root, previousFolder;
};

TEST_F(PositionFileTest, SavesFourLittleEndianIntegersLeftRightTopBottom) {
    ASSERT_TRUE(SaveWindowRectangle({-300, 724, 258, 1026}));
    const std::vector<unsigned char> bytes = WrittenBytes();
    // -300 is 0xFFFFFED4 in two's complement, stored lowest byte first; 724 is 0x2D4, 258 is 0x102
    // and 1026 is 0x402.
    const std::vector<unsigned char> expected = {0xD4, 0xFE, 0xFF, 0xFF, 0xD4, 0x02, 0, 0,
                                                 0x02, 0x01, 0,    0,    0x02, 0x04, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST_F(PositionFileTest, AWindowOf100PixelsOrLessDoesNotRewriteTheFile) {
    ASSERT_TRUE(SaveWindowRectangle({10, 810, 20, 620}));
    // 110 - 10 is exactly 100, which is already too small; the next call does the same for the
    // height.
    EXPECT_FALSE(SaveWindowRectangle({10, 110, 20, 620}));
    EXPECT_FALSE(SaveWindowRectangle({10, 810, 20, 120}));
    const std::vector<unsigned char> bytes = WrittenBytes();
    ASSERT_EQ(bytes.size(), 16u);
    // Bytes 4 and 5 are the low half of the right edge: 0x2A and 0x03 make 810. A rewrite by the
    // narrow rectangle would show 110.
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 810) << "the earlier rectangle is kept";
}

TEST_F(PositionFileTest, StartUpReadsTheFileOnlyFromTheCurrentFolder) {
    ASSERT_TRUE(SaveWindowRectangle({10, 810, 20, 620}));
    WindowRectangle loaded;
    EXPECT_FALSE(LoadSavedWindowRectangle(loaded)) << "the write folder's copy is not looked at";

    // The same bytes now load, so the failure above came from the folder and not from the
    // contents.
    fs::copy_file(WriteForm("/window_position.dat"), root / "cwd" / "window_position.dat");
    ASSERT_TRUE(LoadSavedWindowRectangle(loaded));
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.right, 810);
    EXPECT_EQ(loaded.top, 20);
    EXPECT_EQ(loaded.bottom, 620);
}

TEST_F(PositionFileTest, AShortFileIsIgnored) {
    // Five bytes of the sixteen needed. The temporary stream closes at the end of the statement,
    // so the data is on disk before the load.
    std::ofstream(root / "cwd" / "window_position.dat", std::ios::binary).write("\x01\x02\x03\x04\x05", 5);
    WindowRectangle loaded;
    EXPECT_FALSE(LoadSavedWindowRectangle(loaded));
}

} // namespace
} // namespace orbix::test

// Input edges over frames: keys, characters, mouse buttons, the pointer, touches, and the
// keyboard-driven sticks.
#include <gtest/gtest.h>

#include <cmath>

#include "PlatformFixture.h"

namespace orbix::test {
namespace {

using InputStateTest = PlatformTest;

// A key that goes down and up between two boundaries has its release held back until the next
// boundary. The key then reads as up and released for the one frame that follows.
TEST_F(InputStateTest, KeyTappedWithinOneFrameIsPressedForExactlyOneFrame) {
    KeyDown(32);
    KeyUp(32);
    // Still down for the game's next look, so a short tap is not lost.
    EXPECT_EQ(GetRawKeyState(32), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetRawKeyState(32), 0);
    EXPECT_EQ(GetRawKeyPressed(32), 0);
    EXPECT_EQ(GetRawKeyReleased(32), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetRawKeyReleased(32), 0);
}

TEST_F(InputStateTest, HeldKeyIsPressedOnlyUntilTheFirstBoundary) {
    KeyDown(65);
    EXPECT_EQ(GetRawKeyPressed(65), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetRawKeyPressed(65), 0);
    EXPECT_EQ(GetRawKeyState(65), 1);
    // The press belongs to an earlier frame, so this release takes effect at once instead of
    // waiting for a boundary.
    KeyUp(65);
    EXPECT_EQ(GetRawKeyState(65), 0);
    EXPECT_EQ(GetRawKeyReleased(65), 1);
}

TEST_F(InputStateTest, OutOfRangeKeysAreReportedAndChangeNothing) {
    KeyDown(600);
    // 512 is the first index out of range, so this pins the limit itself, while 600 lies well past
    // it.
    KeyUp(512);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "KeyDown index out of range: 600");
    EXPECT_EQ(messages[1], "KeyUp index out of range: 512");
    EXPECT_EQ(GetRawLastKey(), 0);
    EXPECT_EQ(GetRawKeyState(600), 0);
}

TEST_F(InputStateTest, ControlCharactersAreNotText) {
    CharDown(0x0D);
    // One past 0x10FFFF, the last Unicode code point, so it has no valid encoding. 0x0D above is
    // refused as a control character.
    CharDown(0x110000);
    EXPECT_EQ(GetCharBufferLength(), 0);
    CharDown('h');
    CharDown(0xE9);
    CharDown(0x1F600);
    // The buffer is UTF-8: one byte for h, two for 0xE9 and four for 0x1F600. Taking it does not
    // clear the last character, which is still readable below.
    EXPECT_EQ(GetCharBuffer(), "h\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(GetCharBufferLength(), 0) << "taking the buffer empties it";
    EXPECT_EQ(GetLastChar(), 0x1F600u);
}

TEST_F(InputStateTest, TextBufferStopsGrowingAt1024Bytes) {
    for (int i = 0; i < 1023; ++i)
        CharDown('a');
    CharDown(0x1F600); // appended: the buffer held fewer than 1024 bytes
    CharDown('b');     // dropped
    // The limit is tested before appending, so a character is never cut in half: 1023 is below
    // 1024 and the 4-byte character goes in whole, giving 1027. At that length nothing more is
    // accepted.
    EXPECT_EQ(GetCharBufferLength(), 1027);
}

TEST_F(InputStateTest, MouseButtonEdgesFollowFrames) {
    MouseMove(0, 10, 20);
    MouseLeftButton(0, 1);
    MouseRightButton(0, 1);
    EXPECT_EQ(GetRawMouseLeftPressed(), 1);
    EXPECT_EQ(GetRawMouseRightPressed(), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetRawMouseLeftPressed(), 0);
    EXPECT_EQ(GetRawMouseLeftState(), 1);
    MouseLeftButton(0, 0);
    EXPECT_EQ(GetRawMouseLeftReleased(), 1);
    // The right button has not been let go, so each button keeps its own edges.
    EXPECT_EQ(GetRawMouseRightReleased(), 0);
    InputFrameBoundary();
    EXPECT_EQ(GetRawMouseLeftReleased(), 0);
}

TEST_F(InputStateTest, ClickWithinOneFrameIsPressedForExactlyOneFrame) {
    MouseLeftButton(0, 1);
    MouseLeftButton(0, 0);
    MouseRightButton(0, 1);
    MouseRightButton(0, 0);
    EXPECT_EQ(GetRawMouseLeftPressed(), 1);
    EXPECT_EQ(GetRawMouseRightPressed(), 1);
    // This boundary brings out both delayed releases, and only now does the pointer take up the
    // press. The next one ends the released edges and the pointer's press together.
    InputFrameBoundary();
    EXPECT_EQ(GetRawMouseLeftPressed(), 0);
    EXPECT_EQ(GetRawMouseLeftReleased(), 1);
    EXPECT_EQ(GetRawMouseRightReleased(), 1);
    EXPECT_EQ(GetPointerPressed(), 1) << "the pointer follows the left button one frame later";
    InputFrameBoundary();
    EXPECT_EQ(GetRawMouseLeftReleased(), 0);
    EXPECT_EQ(GetPointerPressed(), 0);
    EXPECT_EQ(GetPointerState(), 0);
}

TEST_F(InputStateTest, KeyOrButtonPressedAgainWithinTheFrameStaysHeld) {
    KeyDown(32);
    InputFrameBoundary();
    // This key was pressed in an earlier frame, so it goes up at once and the next line presses it
    // anew. The left button below takes the other route: its release is still pending when the
    // second press cancels it.
    KeyUp(32);
    KeyDown(32);
    KeyUp(65); // never pressed: no pending release appears
    MouseLeftButton(0, 1);
    MouseLeftButton(0, 0);
    MouseLeftButton(0, 1);
    // A release left pending would take effect here, and the button would read as up although it
    // is held. The second boundary confirms that nothing was merely postponed.
    InputFrameBoundary();
    EXPECT_EQ(GetRawKeyState(32), 1);
    EXPECT_EQ(GetRawMouseLeftState(), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetRawKeyState(32), 1);
    EXPECT_EQ(GetRawMouseLeftState(), 1);
    EXPECT_EQ(GetPointerState(), 1);
}

// A left press an on-screen control takes hides every mouse button and the pointer press until
// the left button is released; a press the control refuses counts as usual.
TEST_F(InputStateTest, ButtonsTakenByAControlReadAsUp) {
    using Query = int (*)();
    const Query queries[] = {GetRawMouseLeftPressed,   GetRawMouseRightPressed, GetRawMouseMiddlePressed,
                             GetRawMouseFourthPressed, GetRawMouseFifthPressed, GetRawMouseLeftState,
                             GetRawMouseRightState,    GetRawMouseMiddleState,  GetRawMouseFourthState,
                             GetRawMouseFifthState,    GetPointerPressed,       GetPointerState};
    // The control covers everything left of x = 50.
    SetPressTaker([](float vx, float) { return vx < 50; });
    // The control is asked about the position of the press, so the mouse has to be at x = 10
    // before the left button goes down.
    MouseMove(0, 10, 10);
    // The other buttons go down before the left one and still read as 0 afterwards, so hiding
    // works on the answers and does not discard the presses.
    MouseRightButton(0, 1);
    MouseMiddleButton(0, 1);
    MouseFourthButton(0, 1);
    MouseFifthButton(0, 1);
    MouseLeftButton(0, 1);
    for (size_t i = 0; i < std::size(queries); ++i)
        EXPECT_EQ(queries[i](), 0) << "query " << i;
    InputFrameBoundary();
    // Moves outside the control during the held press. The raw mouse position follows, the pointer
    // does not.
    MouseMove(0, 70, 70);
    EXPECT_NE(GetPointerX(), GetRawMouseX()) << "the pointer stays while the control holds the press";
    MouseLeftButton(0, 0);
    EXPECT_EQ(GetRawMouseRightState(), 1) << "the release hands the buttons back";
    InputFrameBoundary();

    // Outside the control the press is the player's.
    MouseLeftButton(0, 1);
    EXPECT_EQ(GetRawMouseLeftPressed(), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetPointerPressed(), 1);
    MouseLeftButton(0, 0);
    SetPressTaker(nullptr);

    // A touch on the control is no pointer and not counted.
    SetPressTaker([](float, float) { return true; });
    TouchPressed(7, 10, 10);
    EXPECT_EQ(GetRawTouchCount(1), 0);
    // The fixture's SetUp does not set a press taker itself, so each one is removed by the test
    // that installed it.
    SetPressTaker(nullptr);
}

TEST_F(InputStateTest, PointerPressIsSeenOneFrameAfterAKeyPressedWithIt) {
    KeyDown(32);
    MouseLeftButton(0, 1);
    EXPECT_EQ(GetRawKeyPressed(32), 1);
    // Key edges show at once, whereas the pointer's press is taken over at the boundary. Code that
    // combines the two sees them one frame apart.
    EXPECT_EQ(GetPointerPressed(), 0);
    InputFrameBoundary();
    EXPECT_EQ(GetRawKeyPressed(32), 0);
    EXPECT_EQ(GetPointerPressed(), 1);
    EXPECT_EQ(GetPointerState(), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetPointerPressed(), 0);
    EXPECT_EQ(GetPointerState(), 1);
}

TEST_F(InputStateTest, MouseMoveConvertsWindowPixelsToVirtualUnits) {
    // 1920x1080 canvas letterboxed in a 1024x768 window: 96-pixel bars above and below.
    DisplayState& d = Display();
    d.virtualWidth = 1920;
    d.virtualHeight = 1080;
    d.deviceWidth = d.surfaceWidth = 1024;
    d.deviceHeight = d.surfaceHeight = 768;
    d.usedWidth = 1024;
    d.usedHeight = 576;
    d.offsetY = 96;
    // (512 - 0) * 1920 / 1024 = 960 across, and 96 - 96 = 0 down, the first canvas row below the
    // upper bar.
    MouseMove(0, 512, 96);
    EXPECT_FLOAT_EQ(GetRawMouseX(), 960.0f);
    EXPECT_FLOAT_EQ(GetRawMouseY(), 0.0f);
    EXPECT_FLOAT_EQ(GetPointerX(), 960.0f);
    // (0 - 96) * 1080 / 576 = -180: positions in the bars are passed on and not clamped to the
    // canvas.
    MouseMove(0, 0, 0);
    EXPECT_FLOAT_EQ(GetRawMouseY(), -180.0f) << "the bars lie outside the canvas";
}

struct ScreenCase {
    int width, height;
};

class MouseMotionTest : public PlatformTest, public ::testing::WithParamInterface<ScreenCase> {};

// Motion is measured in canvas units on any screen, summed over a frame, and not bounded by
// where the pointer is (relative mode holds the pointer still).
TEST_P(MouseMotionTest, MotionIsSummedPerFrameInCanvasUnits) {
    const ScreenCase screen = GetParam();
    DisplayState& d = Display();
    d.virtualWidth = 1920;
    d.virtualHeight = 1080;
    d.deviceWidth = d.surfaceWidth = d.usedWidth = screen.width;
    d.deviceHeight = d.surfaceHeight = d.usedHeight = screen.height;
    // 1.5 units a pixel on the 1280-wide screen and 0.5 on the 3840-wide one, so 40 pixels of
    // motion give 60 and 20. Both screens have the canvas's shape, which is why one factor serves
    // both axes.
    const float perPixel = 1920.0f / static_cast<float>(screen.width);
    MouseMoveBy(10, -4);
    MouseMoveBy(30, 0);
    EXPECT_FLOAT_EQ(GetRawMouseMoveX(), 40 * perPixel);
    EXPECT_FLOAT_EQ(GetRawMouseMoveY(), -4 * perPixel);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(GetRawMouseMoveX(), 0.0f);
    EXPECT_FLOAT_EQ(GetRawMouseMoveY(), 0.0f);
    EXPECT_EQ(GetRawMouseRelative(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MouseMotionTest,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{3840, 2160}));

TEST_F(InputStateTest, WheelDeltaIsPerFrame) {
    MouseWheel(0, 3);
    MouseWheel(0, 3);
    EXPECT_FLOAT_EQ(GetRawMouseWheelDelta(), 6.0f);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(GetRawMouseWheelDelta(), 0.0f);
    // Two sums are kept: the delta starts again at each boundary, while this total runs on.
    EXPECT_FLOAT_EQ(GetRawMouseWheel(), 6.0f);
    MouseWheel(9, 3); // only four mice
    EXPECT_FLOAT_EQ(GetRawMouseWheel(), 6.0f);
}

TEST_F(InputStateTest, TouchBecomesADragOnlyPastTheMoveThreshold) {
    TouchPressed(1, 50, 50);
    TouchMoved(1, 56, 50); // 36: not more than the threshold
    EXPECT_EQ(GetRawTouchType(1), 0);
    // Distances are compared squared: 6.1 * 6.1 = 37.21 is above 36, where exactly 6 was not. The
    // last position is then the previous one, 56, and the start stays at 50.
    TouchMoved(1, 56.1f, 50);
    EXPECT_EQ(GetRawTouchType(1), 3);
    EXPECT_FLOAT_EQ(GetRawTouchLastX(1), 56.0f);
    EXPECT_FLOAT_EQ(GetRawTouchStartX(1), 50.0f);
}

TEST_F(InputStateTest, ReleasedTouchIsVisibleForOneFrame) {
    TouchPressed(4, 10, 10);
    InputFrameBoundary();
    EXPECT_EQ(GetPointerState(), 1);
    // A move of 2 pixels stays under the drag threshold, so the undecided touch ends as type 1.
    // Its slot is kept until the next boundary so the game can still see the release.
    TouchReleased(4, 12, 10);
    EXPECT_EQ(GetRawTouchType(4), 1);
    EXPECT_EQ(GetRawTouchReleased(4), 1);
    EXPECT_EQ(GetRawTouchCount(0), 1);
    InputFrameBoundary();
    EXPECT_EQ(GetRawTouchCount(1), 0);
    EXPECT_EQ(GetRawTouchReleased(4), 1) << "an unknown id reads as released";
    EXPECT_EQ(GetPointerState(), 0);
}

TEST_F(InputStateTest, HeldTouchBecomesAHoldAfterOneSecond) {
    TouchPressed(2, 10, 10);
    // The clock is set by hand and the type changes only at the boundary that follows.
    Timing().now = 1.5;
    InputFrameBoundary();
    EXPECT_EQ(GetRawTouchType(2), 2);
    EXPECT_FLOAT_EQ(GetRawTouchTime(2), 1.5f);
}

TEST_F(InputStateTest, TouchIdZeroIsStoredAsItsStandIn) {
    TouchPressed(0, 10, 10);
    TouchReleased(0, 10, 10);
    // The walk returns 0 for "no more touches", so a touch stored under id 0 would look like the
    // end of the list.
    EXPECT_EQ(GetRawFirstTouchEvent(1), 0xFFFFFFFu);
    EXPECT_EQ(GetRawNextTouchEvent(), 0u);
}

TEST_F(InputStateTest, ElevenTouchesFillTenSlotsAndTheWalkSkipsUndecided) {
    for (uint32_t id = 1; id <= 11; ++id)
        TouchPressed(id, 10, 10);
    EXPECT_EQ(GetRawTouchCount(1), 10);
    // Argument 1 counts undecided touches as well, 0 leaves them out.
    EXPECT_EQ(GetRawTouchCount(0), 0) << "all undecided";
    EXPECT_EQ(GetRawTouchReleased(11), 1) << "the eleventh found no slot";
    // The release settles the type of touch 3, so the walk finds it and nothing else.
    TouchReleased(3, 10, 10);
    EXPECT_EQ(GetRawFirstTouchEvent(0), 3u);
    EXPECT_EQ(GetRawNextTouchEvent(), 0u);
}

TEST_F(InputStateTest, TouchValueIsAttachedToTheTouch) {
    TouchPressed(5, 0, 0);
    SetRawTouchValue(5, 42);
    // No touch has id 6, so this value is dropped and reads back as 0.
    SetRawTouchValue(6, 7);
    EXPECT_EQ(GetRawTouchValue(5), 42);
    EXPECT_EQ(GetRawTouchValue(6), 0);
}

TEST_F(InputStateTest, ArrowStickMovesAFractionOfTheWayAndSettlesBack) {
    KeyDown(39); // right
    InputFrameBoundary();
    // Each boundary covers a twentieth of the remaining way to 1: first 1 / 20 = 0.05, then 0.95 /
    // 20 more, which makes 0.0975.
    EXPECT_FLOAT_EQ(GetDirectionX(), 0.05f);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(GetDirectionX(), 0.05f + 0.95f / 20.0f);
    KeyUp(39);
    InputFrameBoundary();
    // The way back is a fixed step and not a fraction: 0.0975 - 0.05 = 0.0475. That is already
    // within 0.05 of the centre, so the next boundary ends at exactly 0.
    EXPECT_NEAR(GetDirectionX(), 0.0475f, 1e-6f);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(GetDirectionX(), 0.0f) << "snaps to 0 within 0.05";
}

struct AngleCase {
    int left, up, right, down;
    float angle;
};

class DirectionAngleTest : public PlatformTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(DirectionAngleTest, CompassAngleClockwiseFromUp) {
    const AngleCase& c = GetParam();
    if (c.left) KeyDown(37);
    if (c.up) KeyDown(38);
    if (c.right) KeyDown(39);
    if (c.down) KeyDown(40);
    // The sticks move only at a boundary. One step tilts them by just 0.05, which is enough
    // because the angle depends on the direction and not on the tilt.
    InputFrameBoundary();
    EXPECT_NEAR(GetDirectionAngle(), c.angle, 1e-3f);
}

// With no key the angle is 0, the same as for up, so the angle alone cannot tell a centred stick.
// Left with down gives 225, halfway between 180 and 270.
INSTANTIATE_TEST_SUITE_P(Directions, DirectionAngleTest,
                         ::testing::Values(AngleCase{0, 0, 0, 0, 0}, AngleCase{0, 1, 0, 0, 0},
                                           AngleCase{0, 0, 1, 0, 90}, AngleCase{0, 0, 0, 1, 180},
                                           AngleCase{1, 0, 0, 0, 270}, AngleCase{0, 1, 1, 0, 45},
                                           AngleCase{1, 0, 0, 1, 225}));

TEST_F(InputStateTest, WasdStickMovesByFrameTimeAndShiftHalvesIt) {
    Timing().frameTime = 0.1f;
    KeyDown(68); // D
    InputFrameBoundary();
    // 3 units a second over a 0.1 second frame. With Shift the step is 0.15, giving 0.45, and the
    // step after it would reach 0.6 but is held at 0.5.
    EXPECT_FLOAT_EQ(KeyboardStickX(), 0.3f);
    KeyDown(16);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(KeyboardStickX(), 0.45f);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(KeyboardStickX(), 0.5f) << "limited to 0.5 while Shift is held";
    KeyUp(68);
    KeyUp(16);
    InputFrameBoundary();
    EXPECT_FLOAT_EQ(KeyboardStickX(), 0.4f) << "shrinks by 0.8 with no key";
}

TEST_F(InputStateTest, LostModifierKeyUpIsReleasedAfterPresenting) {
    KeyDown(257);
    KeyDown(262);
    // Puts the presses in an earlier frame. Otherwise this would be the short-tap case, where a
    // key still reads as down after its release.
    InputFrameBoundary();
    // The argument names the sides still held. Key 257 matches it and stays down, while 262 has no
    // bit set and is released without any KeyUp.
    ReleaseModifierSidesUp(kLeftShiftDown);
    EXPECT_EQ(GetRawKeyState(257), 1);
    EXPECT_EQ(GetRawKeyState(262), 0);
}

} // namespace
} // namespace orbix::test

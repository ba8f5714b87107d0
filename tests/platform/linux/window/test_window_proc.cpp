// The window procedure's message table, driven with messages directly.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PlatformFixture.h"
#include "platform/linux/window/MessageBox.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowMessage.h"

namespace orbix::test {
namespace {

// Feeds hand-built WindowMessage records to GameWindowProc and checks what they leave behind: key,
// mouse, touch and text state, pause and resume flags, listener and hook calls, and the fields of
// AppFrame(). The input getters, hooks and AppFrame() are reached through free functions, so the
// tests share that state with the procedure instead of holding an object. Several tests call
// InputFrameBoundary between a press and its release, because a release in the same frame as the
// press is held back until the boundary.
WindowMessage Key(MessageType type, int key, int sides = 0) {
    WindowMessage m;
    m.type = type;
    m.key = key;
    m.modifierSides = sides;
    return m;
}

// The remaining fields keep their defaults; tests set just the ones their message type uses.
WindowMessage Of(MessageType type) {
    WindowMessage m;
    m.type = type;
    return m;
}

class WindowProcTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Error boxes end up in two strings, so a failure can be checked without a dialog blocking
        // the run.
        SetMessageBoxHandler([this](const std::string& caption, const std::string& text) {
            boxCaption = caption;
            boxText = text;
        });
    }
    void TearDown() override {
        // The handler captures this, so it has to go before the fixture is destroyed.
        SetMessageBoxHandler(nullptr);
        PlatformTest::TearDown();
    }
    std::string boxCaption, boxText;
};

struct KeyCase {
    const char* name;
    int key;
    int sides;
    std::vector<int> alsoDown; // codes down besides `key`
    std::vector<int> stillUp;
};

// Parameters are mixed in through WithParamInterface so the cases keep the set-up of
// WindowProcTest.
class KeyExpansionTest : public WindowProcTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyExpansionTest, KeyDownPressesTheExtraCodesAndKeyUpReleasesThem) {
    const KeyCase& c = GetParam();
    GameWindowProc(Key(MessageType::KeyDown, c.key, c.sides));
    EXPECT_EQ(GetRawKeyState(c.key), 1);
    for (int code : c.alsoDown)
        EXPECT_EQ(GetRawKeyState(code), 1) << code;
    for (int code : c.stillUp)
        EXPECT_EQ(GetRawKeyState(code), 0) << code;
    // The plain code is pressed last, so it is the last key.
    EXPECT_EQ(GetRawLastKey(), c.key);

    InputFrameBoundary(); // held across a boundary, so the key-up takes effect at once
    // Sides of 0 mean neither side is held any more, so a modifier's left and right codes are both
    // released.
    GameWindowProc(Key(MessageType::KeyUp, c.key, 0));
    EXPECT_EQ(GetRawKeyState(c.key), 0);
    for (int code : c.alsoDown)
        EXPECT_EQ(GetRawKeyState(code), 0) << code;
}

// Digits press one extra code. Keypad 5 (101) also presses the top-row code 53, but the top-row 5
// presses 268 and leaves 101 up, so the link runs one way; the top-row extras are 263 plus the
// digit. Modifiers press a code per side: 257 and 258 for Shift, 259 and 260 for Ctrl, 261 and 262
// for Alt. A letter with Shift held leaves 257 up, because sides count only when the key itself is
// the modifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyExpansionTest,
    ::testing::Values(KeyCase{"Keypad5", 101, 0, {53}, {268}}, KeyCase{"TopRow5", 53, 0, {268}, {101}},
                      KeyCase{"TopRow0", 48, 0, {263}, {}}, KeyCase{"Keypad9", 105, 0, {57}, {272}},
                      KeyCase{"LeftShift", 16, kLeftShiftDown, {257}, {258}},
                      KeyCase{"RightControl", 17, kRightControlDown, {260}, {259}},
                      KeyCase{"BothAlts", 18, kLeftAltDown | kRightAltDown, {261, 262}, {}},
                      KeyCase{"Letter", 'A', kLeftShiftDown, {}, {257, 263}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowProcTest, ModifierKeyUpReleasesOnlyTheSideThatIsUp) {
    GameWindowProc(Key(MessageType::KeyDown, 16, kLeftShiftDown | kRightShiftDown));
    InputFrameBoundary();
    // The right Shift goes up while the left stays down.
    GameWindowProc(Key(MessageType::KeyUp, 16, kLeftShiftDown));
    // The sides of a key-up tell what is still held: the left bit is set, so 257 stays down and
    // just 258 is released.
    EXPECT_EQ(GetRawKeyState(257), 1);
    EXPECT_EQ(GetRawKeyState(258), 0);
}

TEST_F(WindowProcTest, KeyCodeZeroIsIgnored) {
    // KeyCodeFromScancode gives 0 for an unknown key, so it must not press a slot in the key
    // state.
    GameWindowProc(Key(MessageType::KeyDown, 0));
    EXPECT_EQ(GetRawKeyState(0), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowProcTest, AltTabAwayReleasesAltAndTheMainMouseButtonsAndPauses) {
    GameWindowProc(Key(MessageType::KeyDown, 18, kLeftAltDown));
    for (MessageType button :
         {MessageType::LeftButton, MessageType::RightButton, MessageType::MiddleButton}) {
        WindowMessage m = Of(button);
        m.down = true;
        GameWindowProc(m);
    }
    InputFrameBoundary();
    // Proves the three buttons were down; otherwise the zero checks below would pass without
    // testing anything.
    ASSERT_EQ(GetRawMouseLeftState() + GetRawMouseRightState() + GetRawMouseMiddleState(), 3);

    EXPECT_EQ(GameWindowProc(Of(MessageType::Deactivate)), 0);
    // After Alt-Tab the key-up goes to another window, so deactivation has to release Alt itself
    // or it would stay stuck down.
    EXPECT_EQ(GetRawKeyState(18), 0);
    EXPECT_EQ(GetRawMouseLeftState(), 0);
    EXPECT_EQ(GetRawMouseRightState(), 0);
    EXPECT_EQ(GetRawMouseMiddleState(), 0);
    EXPECT_EQ(GetPaused(), 1);
    EXPECT_EQ(GetPaused(), 0) << "read-and-clear";
}

TEST_F(WindowProcTest, ActivationAfterTheFirstReportsResumed) {
    GameWindowProc(Of(MessageType::Activate)); // the one that comes with showing the window
    EXPECT_EQ(GetResumed(), 0);
    GameWindowProc(Of(MessageType::Activate));
    EXPECT_EQ(GetResumedThisFrame(), 1);
    EXPECT_EQ(GetResumed(), 1);
    EXPECT_EQ(GetResumedThisFrame(), 1) << "not cleared by reading";
}

TEST_F(WindowProcTest, FocusListenersHearTheFocusComeAndGo) {
    std::vector<bool> heard;
    AddFocusListener([&](bool focused) { heard.push_back(focused); });
    GameWindowProc(Of(MessageType::Deactivate));
    GameWindowProc(Of(MessageType::Activate));
    // The listener holds a reference to the local vector, so it must be removed before the test
    // returns. The Deactivate that follows shows it is no longer called: heard stays at two
    // entries.
    ClearFocusListeners();
    GameWindowProc(Of(MessageType::Deactivate));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WindowProcTest, CharacterProbeReturnsOneAndRecordsNothing) {
    WindowMessage probe = Of(MessageType::Char);
    // 0xFFFF is a question whether such messages are understood, not text. It is answered with 1
    // and stays out of the buffer, while a real character returns 0.
    probe.codePoint = 0xFFFF;
    EXPECT_EQ(GameWindowProc(probe), 1);
    EXPECT_EQ(GetCharBufferLength(), 0);
    EXPECT_EQ(GetLastChar(), 0u);

    WindowMessage euro = Of(MessageType::Char);
    euro.codePoint = 0x20AC;
    EXPECT_EQ(GameWindowProc(euro), 0);
    EXPECT_EQ(GetLastChar(), 0x20ACu);
    // The buffer holds UTF-8, so the single code point 0x20AC takes three bytes.
    EXPECT_EQ(GetCharBuffer(), "\xE2\x82\xAC");
}

TEST_F(WindowProcTest, WheelNotchIsThreeUnitsEitherWay) {
    WindowMessage wheel = Of(MessageType::MouseWheel);
    wheel.wheelDelta = 120;
    GameWindowProc(wheel);
    EXPECT_FLOAT_EQ(GetRawMouseWheelDelta(), 3.0f);
    wheel.wheelDelta = -240;
    GameWindowProc(wheel);
    // This getter is a running total: 3 from the first message, then -240 / 120 * 3 = -6, leaves
    // -3.
    EXPECT_FLOAT_EQ(GetRawMouseWheel(), -3.0f);
}

TEST_F(WindowProcTest, ExtraButtonsMapToFourthAndFifth) {
    WindowMessage first = Of(MessageType::ExtraButton);
    first.extraButton = kFirstExtraButton;
    first.down = true;
    // 1 means the button was handled; 0 leaves the message to the default handler.
    EXPECT_EQ(GameWindowProc(first), 1);
    WindowMessage second = first;
    second.extraButton = kSecondExtraButton;
    EXPECT_EQ(GameWindowProc(second), 1);
    EXPECT_EQ(GetRawMouseFourthState(), 1);
    EXPECT_EQ(GetRawMouseFifthState(), 1);

    WindowMessage unknown = first;
    unknown.extraButton = 0x40000;
    EXPECT_EQ(GameWindowProc(unknown), 0) << "other buttons go to the default handler";

    InputFrameBoundary(); // a press shorter than a frame would be held until here
    first.down = false;
    GameWindowProc(first);
    EXPECT_EQ(GetRawMouseFourthState(), 0);
    // Releasing the first extra button must not touch the second.
    EXPECT_EQ(GetRawMouseFifthState(), 1);
}

TEST_F(WindowProcTest, TouchRecordWithDownAndUpPressesThenReleases) {
    WindowMessage touch = Of(MessageType::Touch);
    touch.touchId = 7;
    touch.touchX = 40;
    touch.touchY = 30;
    touch.touchFlags = kTouchDown | kTouchUp;
    GameWindowProc(touch);
    // Pressed first (so the touch exists), then released in the same record: a short tap.
    EXPECT_EQ(GetRawTouchType(7), 1);
    EXPECT_EQ(GetRawTouchReleased(7), 1);
    EXPECT_FLOAT_EQ(GetRawTouchCurrentX(7), 40.0f);
}

TEST_F(WindowProcTest, CloseAsksThePumpToQuit) {
    // Drains a request an earlier test may have left, since taking it also clears it.
    TakeQuitMessage();
    EXPECT_EQ(GameWindowProc(Of(MessageType::Close)), 0);
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(WindowProcTest, SizeRereadsTheDeviceAndRedrawsOnceOutsideAFrame) {
    int resized = 0, frames = 0;
    SetWindowProcHooks({.deviceSizeChanged = [&] { ++resized; },
                        .runFrame =
                            [&] {
                                ++frames;
                                return 0;
                            }});
    // The redraw needs this flag; without it Size runs no frame.
    AppFrame().engineReady = true;
    GameWindowProc(Of(MessageType::Size));
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(frames, 1);
    // The flag must be down again after the redraw, or the next Size would look like one arriving
    // inside a frame and skip its own redraw.
    EXPECT_FALSE(AppFrame().inLoop);
}

TEST_F(WindowProcTest, SizeDuringAFrameDoesNotStartAnother) {
    int frames = 0;
    SetWindowProcHooks({.runFrame = [&] {
        ++frames;
        return 0;
    }});
    AppFrame().engineReady = true;
    // Stands for a frame already running. Size can arrive while messages are handled inside it,
    // and a second frame must not be nested in the first.
    AppFrame().inLoop = true;
    GameWindowProc(Of(MessageType::Size));
    EXPECT_EQ(frames, 0);
}

TEST_F(WindowProcTest, SizeBeforeTheEngineIsReadyDoesNotRunAFrame) {
    int frames = 0;
    SetWindowProcHooks({.runFrame = [&] {
        ++frames;
        return 0;
    }});
    // engineReady is not set here, so the hook is installed but must not be called.
    GameWindowProc(Of(MessageType::Size));
    EXPECT_EQ(frames, 0);
}

TEST_F(WindowProcTest, FailureInTheRedrawWhileSizingShowsTheBoxAndQuits) {
    SetWindowProcHooks({.runFrame = []() -> int {
        // In this mode ReportError throws, so the return is not reached and the exception travels
        // out of the hook into the procedure, which has to catch it.
        SetErrorMode(kErrorThrow);
        ReportError("Sprite 5 does not exist");
        return 0;
    }});
    AppFrame().engineReady = true;
    GameWindowProc(Of(MessageType::Size));
    // The hook leaves by exception and cannot put the mode back itself, so the test does it here.
    SetErrorMode(kErrorReport);
    EXPECT_EQ(boxCaption, "Error");
    // The prefix names the stage that failed, and the exception's own text follows after a blank
    // line.
    EXPECT_EQ(boxText, "(WM_SIZING) Uncaught exception: \n\nSprite 5 does not exist");
    EXPECT_TRUE(AppFrame().quitRequested);
}

TEST_F(WindowProcTest, MaximisedSizeIsRemembered) {
    WindowMessage size = Of(MessageType::Size);
    size.maximised = true;
    GameWindowProc(size);
    EXPECT_TRUE(AppFrame().windowMaximised);
    // The flag follows the latest Size message, so a restored window clears it again.
    size.maximised = false;
    GameWindowProc(size);
    EXPECT_FALSE(AppFrame().windowMaximised);
}

} // namespace
} // namespace orbix::test

// SDL events become the window messages the procedure expects.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/linux/window/KeyCodes.h"
#include "platform/linux/window/WindowEvents.h"

namespace orbix::test {
namespace {

// Checks how SDL scancodes and events become engine key codes and WindowMessage records, without
// opening a window. The event tests fill a zeroed SDL_Event by hand, run it through this helper,
// which collects the output of TranslateEvent in a fresh vector, and inspect the messages. The
// drag tests feed MoveSettleTracker invented times instead, so nothing waits on a real clock.
std::vector<WindowMessage> Translate(const SDL_Event& e, int width = 800, int height = 600) {
    std::vector<WindowMessage> out;
    TranslateEvent(e, width, height, out);
    return out;
}

TEST(KeyCodesTest, PhysicalKeysMapToTheEngineCodes) {
    // Left and right modifiers share one code (either Shift is 16), and an unknown key gives 0.
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_DOWN, 40},   {SDL_SCANCODE_0, 48},      {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_A, 65},      {SDL_SCANCODE_Z, 90},      {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_5, 101},  {SDL_SCANCODE_F1, 112},    {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_LSHIFT, 16}, {SDL_SCANCODE_RCTRL, 17},  {SDL_SCANCODE_LALT, 18},
        {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [scancode, code] : cases)
        EXPECT_EQ(KeyCodeFromScancode(scancode), code) << scancode;
}

TEST(TranslateEventTest, KeyCarriesItsCodeAndTheModifierSides) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RSHIFT;
    // The key code 16 says only that a Shift was pressed; the sides tell which one, and also carry
    // the Ctrl that was already held.
    e.key.keysym.mod = KMOD_RSHIFT | KMOD_LCTRL;
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, MessageType::KeyDown);
    EXPECT_EQ(out[0].key, 16);
    EXPECT_EQ(out[0].modifierSides, kRightShiftDown | kLeftControlDown);
}

TEST(TranslateEventTest, TextBecomesOneCharacterPerCodePoint) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // UTF-8 sequences of one, two, three and four bytes: ten bytes, four messages. C3 A9 decodes
    // to 0xE9, and the last one stays a single code point, not a surrogate pair.
    SDL_strlcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", sizeof e.text.text);
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].codePoint, 'a');
    EXPECT_EQ(out[1].codePoint, 0xE9u);
    EXPECT_EQ(out[2].codePoint, 0x20ACu);
    EXPECT_EQ(out[3].codePoint, 0x1F600u);
}

TEST(TranslateEventTest, WheelNotchesBecomeWindowsDeltas) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    // One notch counts 120, so 2 gives 240; a flipped wheel negates it.
    EXPECT_EQ(Translate(e).at(0).wheelDelta, 240);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Translate(e).at(0).wheelDelta, -240);
}

TEST(TranslateEventTest, ExtraMouseButtonsAreNumberedLikeTheWindowSystem) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_X2;
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, MessageType::ExtraButton);
    EXPECT_EQ(out[0].extraButton, kSecondExtraButton);
    EXPECT_TRUE(out[0].down);
}

TEST(TranslateEventTest, FingerPositionsAreScaledToWindowPixels) {
    SDL_Event e{};
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    const auto out = Translate(e, 1024, 768);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].touchFlags, kTouchUp);
    // SDL gives fingers as fractions of the window: 0.25 * 1024 = 256 and 0.5 * 768 = 384.
    EXPECT_FLOAT_EQ(out[0].touchX, 256.0f);
    EXPECT_FLOAT_EQ(out[0].touchY, 384.0f);
    EXPECT_EQ(out[0].touchId, 3u);
}

TEST(MoveSettleTrackerTest, DragEndsOnceMovesStopAndIsReportedOnce) {
    MoveSettleTracker tracker;
    EXPECT_FALSE(tracker.TakeSettled(10000));
    tracker.Moved(1000);
    tracker.Moved(1200);
    // The wait runs from the latest move, 1200, not from the first. It ends exactly at kSettleMs,
    // and taking the result clears it.
    EXPECT_FALSE(tracker.TakeSettled(1200 + MoveSettleTracker::kSettleMs - 1));
    EXPECT_TRUE(tracker.TakeSettled(1200 + MoveSettleTracker::kSettleMs));
    EXPECT_FALSE(tracker.TakeSettled(5000));
}

TEST(MoveSettleTrackerTest, ProgramMadeChangesAreNotDrags) {
    MoveSettleTracker tracker;
    tracker.IgnoreUntil(2000);
    // 1500 lies before the 2000 limit, so this move is dropped for good; the one at 2500 counts.
    tracker.Moved(1500);
    EXPECT_FALSE(tracker.TakeSettled(4000));
    tracker.Moved(2500);
    EXPECT_TRUE(tracker.TakeSettled(4000));
}

} // namespace
} // namespace orbix::test

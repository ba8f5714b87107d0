#pragma once
// Polled input: keys with per-frame edges, typed characters, up to four mice, the logical
// pointer (left button or a finger), ten touches and the focus flags. The window procedure
// feeds it; the frame boundary in Swap turns "happened during the frame" into edges.
#include <cstdint>
#include <functional>
#include <string>

#include <orbix/Input.h>

namespace orbix {

constexpr unsigned kKeyCount = 512;
constexpr unsigned kMouseCount = 4;
constexpr int kTouchCount = 10;

// Mouse slot bits.
enum MouseBits : uint32_t {
    kMouseLeft = 0x1,
    kMouseRight = 0x2,
    kMouseMiddle = 0x4,
    kMouseLeftBefore = 0x8,
    kMouseRightBefore = 0x10,
    kMouseMiddleBefore = 0x20,
    kMouseTakenByControl = 0x40,
    kMouseFourth = 0x80,
    kMouseFifth = 0x100,
    kMouseFourthBefore = 0x200,
    kMouseFifthBefore = 0x400,
};

// Entries called by the window procedure.
void KeyDown(unsigned code);
void KeyUp(unsigned code);
void CharDown(uint32_t codePoint);
void MouseMove(unsigned index, float px, float py);
void MouseLeftButton(unsigned index, int down);
void MouseRightButton(unsigned index, int down);
void MouseMiddleButton(unsigned index, int down);
void MouseFourthButton(unsigned index, int down);
void MouseFifthButton(unsigned index, int down);
void MouseWheel(unsigned index, float delta);
// Mouse 0's motion in window pixels, whatever the pointer mode.
void MouseMoveBy(float dpx, float dpy);
void TouchPressed(uint32_t id, float px, float py);
void TouchMoved(uint32_t id, float px, float py);
void TouchReleased(uint32_t id, float px, float py);
void AppPaused();
void AppResumed();

// On-screen controls take the left presses and touches that land on them: a taker answering
// true for a press's place (virtual units) keeps it from the mouse-button queries and the
// pointer until it is released. It outlives ResetInputState, as the controls own it.
using PressTaker = std::function<bool(float vx, float vy)>;
void SetPressTaker(PressTaker taker);

float KeyboardStickX();
float KeyboardStickY();

// The frame boundary (keyboard sticks, pointer, touches, mice, characters, keys), run by Swap.
void InputFrameBoundary();
// Releases the left/right modifier codes 257-262 whose bit in `sidesDown` is clear
// (bit 0 left Shift ... bit 5 right Alt): a key-up can be lost while another window has focus.
void ReleaseModifierSidesUp(int sidesDown);
// Empties every array and slot and re-creates mouse 0 (engine start-up and tests).
void ResetInputState();

} // namespace orbix

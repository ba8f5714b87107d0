#pragma once
// Polled input: keys with per-frame edges, typed characters, up to four mice, the logical
// pointer (left button or a finger), ten touches and the focus flags. The window procedure
// feeds it; the frame boundary in Swap turns "happened during the frame" into edges.
#include <cstdint>
#include <functional>
#include <string>

namespace orbix {

constexpr unsigned kKeyCount = 512;
constexpr unsigned kMouseCount = 4;
constexpr int kTouchCount = 10;

// Mouse slot bits.
enum MouseBits : uint32_t {
    kMouseLeft = 0x1, kMouseRight = 0x2, kMouseMiddle = 0x4,
    kMouseLeftBefore = 0x8, kMouseRightBefore = 0x10, kMouseMiddleBefore = 0x20,
    kMouseTakenByControl = 0x40,
    kMouseFourth = 0x80, kMouseFifth = 0x100,
    kMouseFourthBefore = 0x200, kMouseFifthBefore = 0x400,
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

// Keyboard.
int GetRawKeyState(unsigned code);
int GetRawKeyPressed(unsigned code);
int GetRawKeyReleased(unsigned code);
int GetRawLastKey();

// Characters.
std::string GetCharBuffer();  // hands over the typed text and empties the buffer
int GetCharBufferLength();
uint32_t GetLastChar();

// Pointer and mouse 0.
int GetPointerState();
int GetPointerPressed();
float GetPointerX();
float GetPointerY();
void SetRawMousePosition(float vx, float vy);
int GetRawMouseLeftPressed();
int GetRawMouseRightPressed();
int GetRawMouseMiddlePressed();
int GetRawMouseFourthPressed();
int GetRawMouseFifthPressed();
int GetRawMouseLeftReleased();
int GetRawMouseRightReleased();
int GetRawMouseMiddleReleased();
int GetRawMouseFourthReleased();
int GetRawMouseFifthReleased();
int GetRawMouseLeftState();
int GetRawMouseRightState();
int GetRawMouseMiddleState();
int GetRawMouseFourthState();
int GetRawMouseFifthState();
float GetRawMouseX();
float GetRawMouseY();
float GetRawMouseWheel();
float GetRawMouseWheelDelta();
// The mouse's movement since the last frame boundary, in virtual units. In relative mode
// (on: cursor hidden and held by the window system, no warping needed) it is the measure of
// the mouse, as the pointer position no longer follows it.
void SetRawMouseRelative(int on);
// 1 while relative mode is on (0 when the window system refused it).
int GetRawMouseRelative();
float GetRawMouseMoveX();
float GetRawMouseMoveY();

// Touches.
int GetRawTouchCount(int includeUnknown);
uint32_t GetRawFirstTouchEvent(int includeUnknown);
uint32_t GetRawNextTouchEvent();
float GetRawTouchStartX(uint32_t id);
float GetRawTouchStartY(uint32_t id);
float GetRawTouchCurrentX(uint32_t id);
float GetRawTouchCurrentY(uint32_t id);
float GetRawTouchLastX(uint32_t id);
float GetRawTouchLastY(uint32_t id);
float GetRawTouchTime(uint32_t id);
int GetRawTouchType(uint32_t id);
int GetRawTouchReleased(uint32_t id);
int GetRawTouchValue(uint32_t id);
void SetRawTouchValue(uint32_t id, int value);
void SetRawTouchMoveSensitivity(int distance);

// Focus.
int GetPaused();
int GetResumed();
int GetResumedThisFrame();
void ClearResumedThisFrame();

// Keyboard-driven sticks: stick 1 (arrows) answers the direction queries, stick 2 (WASD)
// stands in for joystick 1.
float GetDirectionX();
float GetDirectionY();
float GetDirectionSpeed();
float GetDirectionAngle();
float KeyboardStickX();
float KeyboardStickY();

// The frame boundary (keyboard sticks, pointer, touches, mice, characters, keys), run by Swap.
void InputFrameBoundary();
// Releases the left/right modifier codes 257-262 whose bit in `sidesDown` is clear
// (bit 0 left Shift ... bit 5 right Alt): a key-up can be lost while another window has focus.
void ReleaseModifierSidesUp(int sidesDown);
// Empties every array and slot and re-creates mouse 0 (engine start-up and tests).
void ResetInputState();

}  // namespace orbix

#pragma once
// Polled input: keys with per-frame edges (codes in Keys.h), typed characters, the mouse,
// the pointer (the left button or a finger), touches, the window's focus and the keyboard
// sticks. Positions are virtual units. "Pressed" and "Released" are 1 for the one frame in
// which the state changed; a press shorter than a frame still shows as one frame held. Edges
// move on at each Swap (the end of Sync). None of these commands reports an error: an unknown
// key code, button or touch gives 0.
#include <cstdint>
#include <string>

namespace orbix {

// 1 while the key is held; 0 for a code of 512 or more.
int GetRawKeyState(unsigned code);
// 1 in the frame the key went down.
int GetRawKeyPressed(unsigned code);
// 1 in the frame the key came up.
int GetRawKeyReleased(unsigned code);
// Code of the last key pressed (0 before any).
int GetRawLastKey();

std::string GetCharBuffer(); // hands over the typed text (UTF-8) and empties the buffer
// Bytes waiting in the typed-text buffer (it keeps at most about 1024).
int GetCharBufferLength();
// Unicode code point of the last character typed (0 before any).
uint32_t GetLastChar();

// 1 while the left mouse button or any finger is down (not while a control took the press).
int GetPointerState();
// 1 in the frame the pointer went down.
int GetPointerPressed();
// Where the mouse or the last finger moved to, in virtual units.
float GetPointerX();
float GetPointerY(); // Y of the pointer
// Moves the system cursor to a virtual point; ignored while the window lacks keyboard focus.
void SetRawMousePosition(float vx, float vy);
// Mouse button edges, 1 for one frame: left, right, middle, fourth and fifth button.
int GetRawMouseLeftPressed();
int GetRawMouseRightPressed();   // right button
int GetRawMouseMiddlePressed();  // middle button
int GetRawMouseFourthPressed();  // fourth button
int GetRawMouseFifthPressed();   // fifth button
int GetRawMouseLeftReleased();   // left button came up
int GetRawMouseRightReleased();  // right button came up
int GetRawMouseMiddleReleased(); // middle button came up
int GetRawMouseFourthReleased(); // fourth button came up
int GetRawMouseFifthReleased();  // fifth button came up
// 1 while the button is held.
int GetRawMouseLeftState();
int GetRawMouseRightState();  // right button held
int GetRawMouseMiddleState(); // middle button held
int GetRawMouseFourthState(); // fourth button held
int GetRawMouseFifthState();  // fifth button held
// Mouse position in virtual units.
float GetRawMouseX();
float GetRawMouseY(); // Y of the mouse
// Wheel position summed since start, 3 per notch (positive away from the user).
float GetRawMouseWheel();
// Wheel movement in the last frame, 3 per notch.
float GetRawMouseWheelDelta();

// Relative mode on: the cursor is hidden and held by the window system (no warping needed);
// GetRawMouseMoveX/Y then measure the mouse, as the pointer position no longer follows it.
void SetRawMouseRelative(int on);
// 1 while relative mode is on (0 when the window system refused it).
int GetRawMouseRelative();
// The mouse's movement since the last frame boundary, in virtual units.
float GetRawMouseMoveX();
float GetRawMouseMoveY(); // Y movement

// Number of fingers down (up to 10); includeUnknown 1 also counts touches not yet decided
// between tap, hold and drag.
int GetRawTouchCount(int includeUnknown);
// Starts a walk over the touches; returns the first touch's ID, 0 when there is none.
uint32_t GetRawFirstTouchEvent(int includeUnknown);
// The next touch's ID in the walk, 0 after the last.
uint32_t GetRawNextTouchEvent();
// Where the touch began, in virtual units.
float GetRawTouchStartX(uint32_t id);
float GetRawTouchStartY(uint32_t id); // Y where it began
// Where the touch is now, in virtual units.
float GetRawTouchCurrentX(uint32_t id);
float GetRawTouchCurrentY(uint32_t id); // Y now
// Where the touch was before its last move, in virtual units.
float GetRawTouchLastX(uint32_t id);
float GetRawTouchLastY(uint32_t id); // Y before the last move
// Seconds the touch has been held.
float GetRawTouchTime(uint32_t id);
// 0 undecided, 1 tap, 2 hold (over a second without moving), 3 drag.
int GetRawTouchType(uint32_t id);
// 1 in the frame the finger lifted; also 1 for a touch that no longer exists.
int GetRawTouchReleased(uint32_t id);
// The program's own value stored on the touch (0 at first).
int GetRawTouchValue(uint32_t id);
void SetRawTouchValue(uint32_t id, int value); // stores the program's value on the touch
// Distance in virtual units a touch must move from its start to become a drag (default 6).
void SetRawTouchMoveSensitivity(int distance);

// 1 once after the window lost focus; reading clears it.
int GetPaused();
// 1 once after the window regained focus (not its first activation); reading clears it.
int GetResumed();
// 1 during the frame after the window regained focus, whatever reads it.
int GetResumedThisFrame();
// Clears GetResumedThisFrame early (Swap clears it each frame).
void ClearResumedThisFrame();

// Keyboard-driven sticks: stick 1 (arrows) answers the direction queries, stick 2 (WASD)
// stands in for joystick 1. Stick 1 eases towards the held arrows, -1 to 1 on each axis.
float GetDirectionX();
float GetDirectionY(); // Y of stick 1, -1 up to 1 down
// Length of stick 1's direction.
float GetDirectionSpeed();
// Stick 1's direction in degrees clockwise from up (0-360).
float GetDirectionAngle();

} // namespace orbix

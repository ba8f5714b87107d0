#pragma once
// Polled input: keys with per-frame edges (codes in Keys.h), typed characters, the mouse,
// the pointer (left button or a finger), touches, the focus flags and the keyboard sticks.
#include <cstdint>
#include <string>

namespace orbix {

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

}  // namespace orbix

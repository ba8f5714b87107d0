#pragma once
// Names for the key and joystick-button numbers the input commands take: Key for the key
// commands of Input.h, JoystickButton for the 1-based buttons of a game controller in the
// standard pad layout (GetRawJoystickButtonState, ...Pressed and ...Released). The numbers
// themselves still work: these are plain constants, not a new type. Keys are named by their
// place on a US keyboard, whatever the layout in use.

namespace orbix {

// Key codes for GetRawKeyState, GetRawKeyPressed, GetRawKeyReleased and GetRawLastKey.
// Letters and digits are their upper-case characters ('A', '7'), as in Key::A.
namespace Key {
// Control keys; Enter is either Enter key, Shift, Control and Alt either side.
constexpr unsigned Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18;
constexpr unsigned Pause = 19, CapsLock = 20, Escape = 27, Space = 32; // more control keys
// Navigation and editing keys.
constexpr unsigned PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr unsigned Left = 37, Up = 38, Right = 39, Down = 40;  // the arrow keys
constexpr unsigned PrintScreen = 44, Insert = 45, Delete = 46; // more editing keys
// Digits, set by the top row and by the keypad's digits alike (see TopRow0).
constexpr unsigned Digit0 = '0', Digit1 = '1', Digit2 = '2', Digit3 = '3', Digit4 = '4';
constexpr unsigned Digit5 = '5', Digit6 = '6', Digit7 = '7', Digit8 = '8', Digit9 = '9'; // digits 5-9
// Letters A-I.
constexpr unsigned A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I';
// Letters J-R.
constexpr unsigned J = 'J', K = 'K', L = 'L', M = 'M', N = 'N', O = 'O', P = 'P', Q = 'Q', R = 'R';
constexpr unsigned S = 'S', T = 'T', U = 'U', V = 'V', W = 'W', X = 'X', Y = 'Y', Z = 'Z'; // letters S-Z
// The system (logo) keys and the menu key.
constexpr unsigned LeftSystem = 91, RightSystem = 92, Menu = 93;
// Keypad keys.
constexpr unsigned Keypad0 = 96, Keypad1 = 97, Keypad2 = 98, Keypad3 = 99, Keypad4 = 100;
constexpr unsigned Keypad5 = 101, Keypad6 = 102, Keypad7 = 103, Keypad8 = 104, Keypad9 = 105; // keypad 5-9
constexpr unsigned KeypadMultiply = 106, KeypadPlus = 107, KeypadMinus = 109;                 // keypad * + -
constexpr unsigned KeypadDecimal = 110, KeypadDivide = 111; // keypad . and /
// Function keys (F13-F24 follow as 124-135).
constexpr unsigned F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117;
constexpr unsigned F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122, F12 = 123;
// Lock keys.
constexpr unsigned NumLock = 144, ScrollLock = 145;
// Punctuation keys.
constexpr unsigned Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190;
constexpr unsigned Slash = 191, Grave = 192, LeftBracket = 219, Backslash = 220;
constexpr unsigned RightBracket = 221, Apostrophe = 222;
// The two sides of each modifier (Shift, Control and Alt also answer for either side).
constexpr unsigned LeftShift = 257, RightShift = 258, LeftControl = 259, RightControl = 260;
constexpr unsigned LeftAlt = 261, RightAlt = 262;
// A top-row digit n also sets TopRow0 + n, which the keypad's digits do not.
constexpr unsigned TopRow0 = 263;
} // namespace Key

// Joystick button numbers (1-based) of a game controller in the standard pad layout, for
// GetRawJoystickButtonState, ...Pressed and ...Released.
namespace JoystickButton {
constexpr int A = 1, B = 2, X = 3, Y = 4, LeftShoulder = 5, RightShoulder = 6; // face, shoulder buttons
constexpr int Back = 7, Start = 8, LeftStick = 9, RightStick = 10;             // sticks pressed in
constexpr int DpadLeft = 13, DpadUp = 14, DpadRight = 15, DpadDown = 16;       // the directional pad
} // namespace JoystickButton

} // namespace orbix

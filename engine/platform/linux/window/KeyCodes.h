#pragma once
// The engine's key codes are the desktop virtual-key numbers (27 Escape, 65-90 letters, ...);
// physical keys are mapped to them in one table.
#include <SDL2/SDL_scancode.h>

namespace orbix {

constexpr int kKeyShift = 16;
constexpr int kKeyControl = 17;
constexpr int kKeyAlt = 18;
// Left/right modifier codes, in the order left Shift, right Shift, left Control, ...
constexpr int kKeyLeftShift = 257;
constexpr int kKeyRightAlt = 262;
constexpr int kKeyTopRowDigitBase = 263; // 263-272 for '0'-'9'

// The engine key code of a physical key; 0 when the key has none.
int KeyCodeFromScancode(SDL_Scancode scancode);

} // namespace orbix

#pragma once
// The player's game controller: whichever one is plugged in (the first by slot when there are
// several), so one can be unplugged and another, or the same again, taken up at any time.
#include "Ship.h"

namespace zindral {

// The controller's presses this frame for the menus, all false without one.
struct GamepadPresses {
    bool up = false, down = false, left = false, right = false; // the d-pad
    bool a = false, b = false, start = false;
};

// Its joystick slot (1-8), or 0 when none is plugged in.
int ConnectedGamepad();
GamepadPresses ReadGamepadPresses(int slot);
// What it flies this frame, at rest without one: the left stick steers (in mouse units, before
// the player's sensitivity and invert settings), the right trigger or A fires, the right
// shoulder boosts, the left one brakes and B backs off.
ShipControls ReadGamepadControls(int slot);
// A short rumble of the connected controller, 0 to 1; nothing without one or without motors.
void RumbleGamepad(float strength);

} // namespace zindral

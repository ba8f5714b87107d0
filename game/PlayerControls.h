#pragma once
// The player's controls for a frame of flight: the mouse and keys together with a game
// controller's, turned by the player's sensitivity and invert settings.
#include "Settings.h"
#include "Ship.h"

namespace zindral {

// Mouse movement (relative, or measured from the canvas centre where the pointer is parked
// again), W, S, B and Space or the left button, merged with `gamepad`: either one's switch
// holds it, their turns add up.
ShipControls ReadPlayerControls(Ship& ship, const ShipControls& gamepad, const Settings& settings);

} // namespace zindral

/*
 * Adds the gamepad's turns to the mouse's and then applies the settings, so sensitivity and
 * inversion act on both alike. Between frames only the last pointer position is kept, in the ship,
 * for the next movement to be measured from.
 */
#include "PlayerControls.h"

#include "GameConstants.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

ShipControls ReadMouseAndKeys(Ship& ship) {
    ShipControls c;
    if (GetRawMouseRelative()) {
        c.dx = GetRawMouseMoveX();
        c.dy = GetRawMouseMoveY();
    } else {
        c.dx = GetPointerX() - ship.lastPointerX;
        c.dy = GetPointerY() - ship.lastPointerY;
        SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
        // Read after the pointer is parked, so the parking itself does not count as steering.
        ship.lastPointerX = GetPointerX();
        ship.lastPointerY = GetPointerY();
    }
    c.fire = GetRawKeyState(Key::Space) || GetPointerState();
    c.boost = GetRawKeyState(Key::W);
    c.brake = GetRawKeyState(Key::S);
    c.backOff = GetRawKeyState(Key::B);
    return c;
}

} // namespace

ShipControls ReadPlayerControls(Ship& ship, const ShipControls& gamepad, const Settings& settings) {
    const ShipControls mouse = ReadMouseAndKeys(ship);
    const float vertical = settings.invertMouse ? -1.0f : 1.0f;
    // With sensitivity 2 and inversion on, a mouse dy of 3 and a gamepad dy of 1 give -8.
    return {
        .dx = (mouse.dx + gamepad.dx) * settings.mouseSensitivity,
        .dy = (mouse.dy + gamepad.dy) * settings.mouseSensitivity * vertical,
        .fire = mouse.fire || gamepad.fire,
        .boost = mouse.boost || gamepad.boost,
        .brake = mouse.brake || gamepad.brake,
        .backOff = mouse.backOff || gamepad.backOff,
    };
}

} // namespace zindral

#include "Gamepad.h"

#include <algorithm>
#include <cmath>

#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

// The engine names every game controller so; other joysticks have no standard layout.
constexpr const char* kControllerName = "XInput Device";
constexpr int kSlots = 8;
// A stick at rest seldom reads exactly 0: closer to the centre than this is no input.
constexpr float kStickDeadZone = 0.2f;
// The turn of a stick pushed all the way, in mouse units a frame: three degrees.
constexpr float kFullStickTurn = 18.0f;
constexpr float kTriggerFires = 0.5f;
constexpr int kRumbleMilliseconds = 200;

bool Pressed(int slot, int button) {
    return GetRawJoystickButtonPressed(slot, button) != 0;
}

bool Held(int slot, int button) {
    return GetRawJoystickButtonState(slot, button) != 0;
}

// The stick's push beyond the dead zone, rescaled to start from 0 there, and squared for fine
// aim near the centre; its direction kept.
float StickTurn(float x, float y, float along) {
    const float push = std::min(std::hypot(x, y), 1.0f);
    if (push < kStickDeadZone) return 0.0f;
    const float beyond = (push - kStickDeadZone) / (1.0f - kStickDeadZone);
    return along / std::hypot(x, y) * beyond * beyond * kFullStickTurn;
}

} // namespace

int ConnectedGamepad() {
    for (int slot = 1; slot <= kSlots; ++slot)
        if (GetRawJoystickConnected(slot) && GetRawJoystickName(slot) == kControllerName) return slot;
    return 0;
}

GamepadPresses ReadGamepadPresses(int slot) {
    if (!slot) return {};
    return {
        .up = Pressed(slot, JoystickButton::DpadUp),
        .down = Pressed(slot, JoystickButton::DpadDown),
        .left = Pressed(slot, JoystickButton::DpadLeft),
        .right = Pressed(slot, JoystickButton::DpadRight),
        .a = Pressed(slot, JoystickButton::A),
        .b = Pressed(slot, JoystickButton::B),
        .start = Pressed(slot, JoystickButton::Start),
    };
}

ShipControls ReadGamepadControls(int slot) {
    if (!slot) return {};
    const float x = GetRawJoystickX(slot), y = GetRawJoystickY(slot);
    return {
        .dx = StickTurn(x, y, x),
        .dy = StickTurn(x, y, y),
        .fire = GetRawJoystickRZ(slot) > kTriggerFires || Held(slot, JoystickButton::A),
        .boost = Held(slot, JoystickButton::RightShoulder),
        .brake = Held(slot, JoystickButton::LeftShoulder),
        .backOff = Held(slot, JoystickButton::B),
    };
}

void RumbleGamepad(float strength) {
    if (const int slot = ConnectedGamepad())
        SetRawJoystickRumble(slot, std::clamp(strength, 0.0f, 1.0f), kRumbleMilliseconds);
}

} // namespace zindral

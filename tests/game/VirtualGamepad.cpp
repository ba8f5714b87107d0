/*
 * Attaches a virtual SDL joystick and drives it through one open handle, which is null whenever
 * the pad is not plugged in. Button and axis values go to SDL through that handle; rumbles come
 * back through a callback that appends to the pad's own list. SDL holds that list's address while
 * the device is attached, so the destructor unplugs first.
 */
#include "VirtualGamepad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zindral::test {
namespace {

int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<std::pair<uint16_t, uint16_t>>*>(userdata)->emplace_back(low, high);
    return 0;
}

bool IsTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

} // namespace

VirtualGamepad::VirtualGamepad(bool withMotors) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Full counts let the controller enum values serve directly as button and axis indices.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Gamepad";
    desc.userdata = &rumbles_;
    if (withMotors) desc.Rumble = RecordRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    if (device < 0) return;
    driver_ = SDL_JoystickOpen(device);
    EXPECT_NE(driver_, nullptr) << SDL_GetError();
    // A virtual trigger's axis spans the whole range, its lowest value at rest.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
}

VirtualGamepad::~VirtualGamepad() {
    Unplug();
}

void VirtualGamepad::Unplug() {
    // Makes a second call harmless, such as the destructor's after a test has unplugged the pad
    // itself.
    if (!driver_) return;
    // Read before closing, as the handle is no longer valid afterwards.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(driver_);
    SDL_JoystickClose(driver_);
    driver_ = nullptr;
    // Device indices shift as devices come and go: this one's is found by its instance.
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
        if (SDL_JoystickGetDeviceInstanceID(device) == instance) SDL_JoystickDetachVirtual(device);
}

void VirtualGamepad::SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(driver_, button, down ? 1 : 0);
}

void VirtualGamepad::SetAxis(SDL_GameControllerAxis axis, float value) {
    // A trigger's 0 gives -32768 and its 1 gives 32767; a stick's -1 gives -32767 and its 0 stays
    // 0. The clamp below makes values beyond the range stop at its ends instead of wrapping in the
    // cast.
    const float raw = IsTrigger(axis) ? value * 65535.0f - 32768.0f : value * 32767.0f;
    SDL_JoystickSetVirtualAxis(driver_, axis,
                               static_cast<Sint16>(std::clamp(std::lround(raw), -32768L, 32767L)));
}

} // namespace zindral::test

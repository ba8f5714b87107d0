#pragma once
// Up to eight joysticks in slots 1-8: game controllers (the standard pad layout) and any
// other joystick read axis by axis. Devices join on SDL's device-added event, keep their
// slot when unplugged, and are polled at every frame boundary for per-frame button edges.
#include <cstdint>
#include <string>

#include <orbix/Joysticks.h>

namespace orbix {

constexpr int kJoystickSlots = 8;
enum JoystickKind : int { kJoystickGeneric = 0, kJoystickController = 1 };

// Device events from the message pump (main thread).
void JoystickDeviceAdded(int deviceIndex);
void JoystickDeviceRemoved(int32_t instanceId);
// Frame boundary: keeps the previous buttons and reads every filled slot.
void PollJoysticks();
// Closes every device and empties the slots.
void CloseAllJoysticks();

// Engine reset: the generic dead zone goes back to 0.15.
void ResetJoystickDeadZone();

} // namespace orbix

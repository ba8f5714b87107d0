#pragma once
// Up to eight joysticks in slots 1-8: game controllers (the standard pad layout) and any
// other joystick read axis by axis. Devices join on SDL's device-added event, keep their
// slot when unplugged, and are polled at every frame boundary for per-frame button edges.
#include <cstdint>
#include <string>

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

int GetRawJoystickExists(int index);
int GetRawJoystickConnected(int index);
std::string GetRawJoystickName(int index);
float GetRawJoystickX(int index);
float GetRawJoystickY(int index);
float GetRawJoystickZ(int index);
float GetRawJoystickRX(int index);
float GetRawJoystickRY(int index);
float GetRawJoystickRZ(int index);
int GetRawJoystickSlider(int index, int slider);
int GetRawJoystickPOV(int index, int pov);
int GetRawJoystickButtonState(int index, int button);
int GetRawJoystickButtonPressed(int index, int button);
int GetRawJoystickButtonReleased(int index, int button);
void SetRawJoystickDeadZone(float value);

int GetJoystickExists();
float GetJoystickX();
float GetJoystickY();
void SetJoystickDeadZone(float value);
// Engine reset: the generic dead zone goes back to 0.15.
void ResetJoystickDeadZone();

}  // namespace orbix

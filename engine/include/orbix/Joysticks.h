#pragma once
// Joysticks in slots 1-8: game controllers (button names in Keys.h) and other joysticks,
// with per-frame button edges; joystick 1 falls back to the WASD keys.
#include <string>

namespace orbix {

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

}  // namespace orbix

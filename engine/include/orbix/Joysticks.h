#pragma once
// Joysticks in slots 1-8: game controllers (button names in Keys.h) and other joysticks,
// polled once a frame with per-frame button edges. A device keeps its slot when unplugged
// and gets it back when plugged in again. Axes run from -1 to 1 (positive right and down;
// a controller's triggers are Z and RZ, 0 to 1). An index outside 1-8 is reported and gives
// 0; so does a query about an empty slot ("Joystick N does not exist").
#include <string>

namespace orbix {

// 1 when a device was ever seen in the slot.
int GetRawJoystickExists(int index);
// 1 while the slot's device is plugged in (no message for an empty slot).
int GetRawJoystickConnected(int index);
// The device's name ("XInput Device" for every game controller); empty for an empty slot.
std::string GetRawJoystickName(int index);
// Axes after the raw dead zone: left stick X and Y, Z, right stick RX and RY, RZ.
float GetRawJoystickX(int index);
float GetRawJoystickY(int index);  // left stick Y, positive down
float GetRawJoystickZ(int index);  // Z (a controller's left trigger)
float GetRawJoystickRX(int index); // right stick X
float GetRawJoystickRY(int index); // right stick Y
float GetRawJoystickRZ(int index); // RZ (a controller's right trigger)
// Slider 0 or 1 of a generic joystick, -32768 to 32767; 0 for other sliders.
int GetRawJoystickSlider(int index, int slider);
// Hat 0 or 1 in hundredths of a degree clockwise from up, -1 when centred; 0 for other hats.
int GetRawJoystickPOV(int index, int pov);
// Button 1-64 held; a button number outside 1-64 is reported and gives 0.
int GetRawJoystickButtonState(int index, int button);
// 1 in the frame the button went down.
int GetRawJoystickButtonPressed(int index, int button);
// 1 in the frame the button came up.
int GetRawJoystickButtonReleased(int index, int button);
// Axis values closer to 0 than this read as 0 in the GetRawJoystick axes (default 0.15).
void SetRawJoystickDeadZone(float value);
// 1 when any joystick slot is filled (the keyboard stick always stands in otherwise).
int GetJoystickExists();
// Joystick 1's X and Y axes, or the WASD keyboard stick when slot 1 is empty (Shift halves
// it), after the joystick dead zone.
float GetJoystickX();
float GetJoystickY(); // Y, positive down
// Dead zone of GetJoystickX and GetJoystickY (default 0.15, restored by ResetEngine).
void SetJoystickDeadZone(float value);
// Rumbles the slot's device at `strength` (0 to 1) for `milliseconds` (0 stops it), replacing
// any rumble still running. An unplugged device or one without rumble motors does nothing; a
// strength outside 0-1 or a negative time is reported and changes nothing.
void SetRawJoystickRumble(int index, float strength, int milliseconds);

} // namespace orbix

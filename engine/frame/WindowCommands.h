#pragma once
// Commands on the game window: full screen and framed sizes, title, resizing, orientation
// flags, the system cursor and the platform's name.
#include <string>

namespace orbix {

void SetWindowSize(int width, int height, int fullScreen, int allowOversize = 0);
void SetWindowTitle(const std::string& utf8);
void SetWindowAllowResize(int allow);
void SetOrientationAllowed(int portrait, int portraitUpsideDown, int landscapeLeft, int landscapeRight);
int GetWindowFlags();  // bits 0-3 orientations, bit 4 resizing allowed
void SetRawMouseVisible(int visible);
std::string GetDeviceBaseName();

// Back to the start-up window state (engine reset): flags, cursor, title.
void ResetWindowState();

}  // namespace orbix

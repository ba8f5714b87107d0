#pragma once
// The window (size, title, cursor) and the virtual canvas shown letterboxed in it:
// virtual resolution, display aspect, scissor and the clear and border colours.
#include <string>

namespace orbix {

void SetWindowSize(int width, int height, int fullScreen, int allowOversize = 0);
void SetWindowTitle(const std::string& utf8);
void SetWindowAllowResize(int allow);
void SetOrientationAllowed(int portrait, int portraitUpsideDown, int landscapeLeft, int landscapeRight);
int GetWindowFlags();  // bits 0-3 orientations, bit 4 resizing allowed
void SetRawMouseVisible(int visible);
std::string GetDeviceBaseName();

void SetVirtualResolution(int width, int height);
void SetDisplayAspect(float aspect);

// 0 for either size re-reads the window's client size.
void UpdateDeviceSize(int width, int height);

// Virtual units; all zero turns the scissor off.
void SetScissor(float x1, float y1, float x2, float y2);
void SetClearColor(int red, int green, int blue);
void SetBorderColor(int red, int green, int blue);

int GetVirtualWidth();
int GetVirtualHeight();
int GetDeviceWidth();
int GetDeviceHeight();

// Window pixels to virtual units (mouse and touch) and back (placing the system cursor).
float ScreenToVirtualX(float px);
float ScreenToVirtualY(float py);
int VirtualToScreenX(float vx);
int VirtualToScreenY(float vy);

}  // namespace orbix

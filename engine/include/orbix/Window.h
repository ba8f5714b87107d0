#pragma once
// The window (size, title, cursor) and the virtual canvas shown in it. Programs place
// everything in virtual units: the canvas is virtual width × height units, scaled to fit the
// window at the display aspect and centred, with border-coloured bars filling the rest
// (letterboxing). Window sizes are client pixels; colours are 0-255.
#include <string>

namespace orbix {

// Full screen (fullScreen 1) or a framed window of width × height client pixels (0 or less:
// the size at the first call, else the desktop's). Unless allowOversize is 1 a framed window
// is shrunk, keeping its shape, to fit the desktop. Does nothing before the window exists.
void SetWindowSize(int width, int height, int fullScreen, int allowOversize = 0);
// Sets the window's title bar text (UTF-8).
void SetWindowTitle(const std::string& utf8);
// 1 lets the user resize the framed window; 0 fixes its size.
void SetWindowAllowResize(int allow);
// Records which orientations the program allows (1 each); a desktop window keeps its shape,
// the values only show in GetWindowFlags.
void SetOrientationAllowed(int portrait, int portraitUpsideDown, int landscapeLeft, int landscapeRight);
int GetWindowFlags(); // bits 0-3 orientations, bit 4 resizing allowed
// 1 shows the system mouse cursor over the window, 0 hides it.
void SetRawMouseVisible(int visible);
// The platform's name: "linux".
std::string GetDeviceBaseName();

// Sets the canvas to width × height virtual units (each at least 1) and the display aspect
// to width / height.
void SetVirtualResolution(int width, int height);
// Shape (width / height) the canvas is shown with: 0 takes it from the virtual resolution, a
// negative value follows the window's shape, so the canvas fills it. Does nothing without a
// renderer.
void SetDisplayAspect(float aspect);

// Tells the engine the window's client size in pixels; 0 for either size re-reads the
// window's client size. The window's resize handling calls it; programs rarely need to.
void UpdateDeviceSize(int width, int height);

// Limits drawing to a rectangle of the canvas, in virtual units, corners in any order;
// all zero turns the scissor off.
void SetScissor(float x1, float y1, float x2, float y2);
// Colour the canvas is cleared to each frame; the border follows it while both are equal.
void SetClearColor(int red, int green, int blue);
// Colour of the bars around the canvas.
void SetBorderColor(int red, int green, int blue);

// Canvas width in virtual units.
int GetVirtualWidth();
// Canvas height in virtual units.
int GetVirtualHeight();
// Window client width in pixels.
int GetDeviceWidth();
// Window client height in pixels.
int GetDeviceHeight();

// Window pixels to virtual units (mouse and touch) and back (placing the system cursor);
// 0 while the window has no size.
float ScreenToVirtualX(float px);
float ScreenToVirtualY(float py); // Y
int VirtualToScreenX(float vx);   // virtual X to pixels
int VirtualToScreenY(float vy);   // virtual Y to pixels

} // namespace orbix

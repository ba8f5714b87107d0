#pragma once
// The one game window on SDL: creation and placement, full screen and framed states, title,
// cursor, focus and pointer warping, and the outer rectangle that is saved between runs.
// Every call does nothing (or returns false) before the window exists.
#include <string>

#include "WindowPosition.h"

namespace orbix {

// Creates the window with the client size at (x, y), -1 centring, or restored from the saved
// rectangle; full screen ignores the saved rectangle. Needs SDL's video subsystem.
bool CreateGameWindow(int clientWidth, int clientHeight, int x, int y, bool fullScreen);
void* GameWindowHandle(); // the SDL_Window*, or null
// Destroys the window (after the renderer on it has gone); a later CreateGameWindow makes a new one.
void DestroyGameWindow();

ScreenRect PrimaryScreen();
ScreenRect DesktopArea();   // the primary display's usable area
ScreenRect VirtualScreen(); // the union of all displays

bool GetWindowClientSize(int& width, int& height);
bool GetOuterWindowRectangle(WindowRectangle& out);
bool GetWindowOuterTopLeft(int& x, int& y);
// Border sizes the window manager adds around the client area (0 when unknown).
void GetWindowBorders(int& left, int& right, int& top, int& bottom);

bool IsWindowFullScreen();
// Desktop-sized borderless window on the window's display.
void EnterFullScreen();
// A framed window whose client area is width x height with its outer top-left at (x, y).
void ShowFramedWindow(int x, int y, int width, int height);
void SetWindowCaption(const std::string& utf8);
void SetWindowResizable(bool resizable);
void SetWindowTopMost(bool topMost);
void ShowSystemCursor(bool visible);
void SetMouseCapture(bool capture);
bool WindowHasKeyboardFocus();
void WarpPointerInWindow(int x, int y);
// Relative pointer mode: the cursor is hidden and held, and motion is reported without bounds.
// False when the window system refuses it.
bool SetRelativePointerMode(bool on);

// The quit message: posted by a close, taken by the message pump.
void PostQuitMessage();
bool TakeQuitMessage();

// Appends "size W H fullscreen F" to the file named by ORBIX_WINDOW_STATE_LOG, when set:
// tests use it to follow the window's states from outside the program.
void LogWindowState();

} // namespace orbix

#pragma once
// Where the game window goes: the first placement fitted into the desktop, and the outer
// rectangle saved after the user moves or sizes the window and restored at the next start.
#include <cstdint>

namespace orbix {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The outer window rectangle as stored in "/window_position.dat" (left, right, top, bottom).
struct WindowRectangle {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
};

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool outerSize = false; // the size already includes the frame (restored from the file)
};

// Shrinks w x h into areaWidth x areaHeight keeping its aspect ratio.
void FitIntoArea(int& width, int& height, int areaWidth, int areaHeight);

// First placement of a client area: clamped to at least 1x1, fitted into the desktop less
// 15 x 80 pixels, centred where x or y is -1, and kept inside the desktop.
WindowPlacement PlaceNewWindow(int clientWidth, int clientHeight, int x, int y, const ScreenRect& desktop);

// A saved outer rectangle: at least 100x100, pulled back onto the virtual screen.
WindowPlacement RestoreSavedRectangle(const WindowRectangle& saved, const ScreenRect& virtualScreen);

// Reads "window_position.dat" from the process's current folder (the engine's folders do not
// exist yet when the window is created); false when it is missing or short.
bool LoadSavedWindowRectangle(WindowRectangle& out);

// Writes "/window_position.dat" into the write folder when the rectangle is more than 100
// pixels in each direction; false when it was not written.
bool SaveWindowRectangle(const WindowRectangle& outer);

} // namespace orbix

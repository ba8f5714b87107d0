/*
 * Owns the single SDL window and wraps the calls that place, size and query it. The handle and a
 * pending quit flag live in one shared state, and most functions do nothing or return false while
 * there is no window. SDL positions and sizes describe the client area, while saved rectangles
 * include the frame, so several functions convert between the two with the border sizes. Creation,
 * entering full screen and returning to a framed window each end up recording the window state in
 * an optional log.
 */
#include "Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "WindowEvents.h"

namespace orbix {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    bool quitPosted = false;
};

WindowState& State() {
    static WindowState state;
    return state;
}

ScreenRect FromSdl(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

} // namespace

void DestroyGameWindow() {
    WindowState& s = State();
    if (s.window) SDL_DestroyWindow(s.window);
    // Resetting the whole state also drops a quit message that was not taken yet.
    s = WindowState{};
}

// A saved rectangle takes precedence over the requested place and size, except in full screen,
// which covers the primary display. On failure the stored state is left alone. An earlier window
// is not destroyed here, so DestroyGameWindow has to come first.
bool CreateGameWindow(int clientWidth, int clientHeight, int x, int y, bool fullScreen) {
    WindowPlacement placement = PlaceNewWindow(clientWidth, clientHeight, x, y, DesktopArea());
    WindowRectangle saved;
    if (!fullScreen && LoadSavedWindowRectangle(saved))
        placement = RestoreSavedRectangle(saved, VirtualScreen());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (fullScreen) {
        const ScreenRect desktop = PrimaryScreen();
        placement = {desktop.x, desktop.y, desktop.width, desktop.height, true};
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow("Orbix", placement.x, placement.y, placement.width, placement.height, flags);
    if (!window) return false;
    // Stored before the calls below, because LogWindowState and GetWindowBorders read the window
    // from the state.
    State().window = window;
    // Placing the new window is not a move by the user.
    IgnoreWindowChangesFor(kProgramChangeMs);
    LogWindowState();
    if (placement.outerSize && !fullScreen) {
        // The saved rectangle includes the frame; shrink the client area to fit inside it.
        int left, right, top, bottom;
        GetWindowBorders(left, right, top, bottom);
        // A saved 800 x 600 with borders of 1 left, 1 right, 30 top and 1 bottom gives a client
        // area of 798 x 569. The lower limit of 1 covers a rectangle smaller than its frame.
        SDL_SetWindowSize(window, std::max(placement.width - left - right, 1),
                          std::max(placement.height - top - bottom, 1));
        // SDL places the client area, so it moves in by the left and top border to put the frame's
        // corner at the saved position.
        SDL_SetWindowPosition(window, placement.x + left, placement.y + top);
    }
    return true;
}

void* GameWindowHandle() {
    return State().window;
}

ScreenRect PrimaryScreen() {
    SDL_Rect r{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &r);
    return FromSdl(r);
}

ScreenRect DesktopArea() {
    SDL_Rect r{0, 0, 0, 0};
    // The usable area leaves out panels and docks; the full bounds serve when it cannot be read.
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    return FromSdl(r);
}

// The smallest rectangle around all displays: 1920 x 1080 at 0,0 beside 1280 x 1024 at 1920,0
// gives 3200 x 1080. The origin can be negative when a display lies left of or above the primary
// one.
ScreenRect VirtualScreen() {
    SDL_Rect all{0, 0, 0, 0};
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (all.w == 0)
            all = r;
        else
            SDL_UnionRect(&all, &r, &all);
    }
    return FromSdl(all);
}

bool GetWindowClientSize(int& width, int& height) {
    if (!State().window) return false;
    SDL_GetWindowSize(State().window, &width, &height);
    return true;
}

// Gives zeros without a window or when SDL cannot tell the sizes, so callers can use the numbers
// without a check. SDL's argument order is top, left, bottom, right.
void GetWindowBorders(int& left, int& right, int& top, int& bottom) {
    left = right = top = bottom = 0;
    if (State().window && SDL_GetWindowBordersSize(State().window, &top, &left, &bottom, &right) != 0)
        left = right = top = bottom = 0;
}

bool GetOuterWindowRectangle(WindowRectangle& out) {
    if (!State().window) return false;
    int x, y, w, h, left, right, top, bottom;
    SDL_GetWindowPosition(State().window, &x, &y);
    SDL_GetWindowSize(State().window, &w, &h);
    GetWindowBorders(left, right, top, bottom);
    // The edges go in as left, right, top, bottom. A client area at 101,130 of 798 x 569 with
    // borders 1, 1, 30, 1 gives 100, 900, 100, 700.
    out = {x - left, x + w + right, y - top, y + h + bottom};
    return true;
}

bool GetWindowOuterTopLeft(int& x, int& y) {
    WindowRectangle outer;
    if (!GetOuterWindowRectangle(outer)) return false;
    x = outer.left;
    y = outer.top;
    return true;
}

bool IsWindowFullScreen() {
    // The desktop flag consists of two bits, one of them shared with plain full screen, so the
    // comparison requires both.
    return State().window && (SDL_GetWindowFlags(State().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                 SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void EnterFullScreen() {
    SDL_Window* window = State().window;
    if (!window) return;
    // Borderless and covering the display first, so the window is full screen even where no
    // window manager honours the full-screen request; then the request itself for those that do.
    SDL_Rect display{0, 0, 0, 0};
    // SDL answers a negative index on failure, and the first display is used then.
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    LogWindowState();
}

// The position is the frame's outer corner, but width and height are those of the client area.
// Full screen ends and the border returns before the border sizes are read, as they are needed for
// the offset.
void ShowFramedWindow(int x, int y, int width, int height) {
    SDL_Window* window = State().window;
    if (!window) return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    int left, right, top, bottom;
    GetWindowBorders(left, right, top, bottom);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, x + left, y + top);
    LogWindowState();
}

void SetWindowCaption(const std::string& utf8) {
    if (State().window) SDL_SetWindowTitle(State().window, utf8.c_str());
}

void SetWindowResizable(bool resizable) {
    if (State().window) SDL_SetWindowResizable(State().window, resizable ? SDL_TRUE : SDL_FALSE);
}

void SetWindowTopMost(bool topMost) {
    if (State().window) SDL_SetWindowAlwaysOnTop(State().window, topMost ? SDL_TRUE : SDL_FALSE);
}

void ShowSystemCursor(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SetMouseCapture(bool capture) {
    if (State().window) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool WindowHasKeyboardFocus() {
    // The window test matters: with no window and no focus both pointers would be null and compare
    // equal.
    return State().window && SDL_GetKeyboardFocus() == State().window;
}

void WarpPointerInWindow(int x, int y) {
    if (State().window) SDL_WarpMouseInWindow(State().window, x, y);
}

bool SetRelativePointerMode(bool on) {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

void PostQuitMessage() {
    State().quitPosted = true;
}

// Reads and clears the flag in one step, so several posts before a take count as one.
bool TakeQuitMessage() {
    return std::exchange(State().quitPosted, false);
}

void LogWindowState() {
    // The variable is read on the first call only; later changes to the environment have no
    // effect.
    static const char* path = std::getenv("ORBIX_WINDOW_STATE_LOG");
    int w = 0, h = 0;
    if (!path || !GetWindowClientSize(w, h)) return;
    // Opening and closing for each line puts it in the file at once, so a reader sees it while the
    // program runs.
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "size %d %d fullscreen %d\n", w, h, IsWindowFullScreen() ? 1 : 0);
        std::fclose(f);
    }
}

} // namespace orbix

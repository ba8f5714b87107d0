/*
 * Carries out commands on the game window and remembers what the platform layer is not asked for
 * again: the full-screen state, the framed position to return to, the first client size, the flags
 * and the cursor state. SetWindowSize is the entry to both window modes, and each switch tells the
 * event side to ignore the changes it causes before making them.
 */
#include "WindowCommands.h"

#include <algorithm>

#include "core/FrameState.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowEvents.h"
#include "renderer/Renderer.h"

namespace orbix {
namespace {

constexpr int kAllowResizeFlag = 0x10;

struct WindowCommandState {
    bool fullScreen = false;
    int savedLeft = 0, savedTop = 0;
    bool firstSizeRecorded = false;
    int firstWidth = 0, firstHeight = 0;
    // The four orientation bits (1, 2, 4, 8) and the resize bit 0x10, all set.
    int flags = 0x1F;
    int cursorShown = 1;
};

WindowCommandState& State() {
    static WindowCommandState state;
    return state;
}

// Full screen presents with a swap interval of 1; with vertical sync on it stays in charge.
void KeepVSyncPacing() {
    if (!Timing().vsyncOn) return;
    if (Renderer* r = CurrentRenderer()) r->SetVSync(1);
    Timing().syncMode = 2;
}

void EnterFullScreenState() {
    WindowCommandState& s = State();
    // A repeated request must stop here, or the full-screen position would overwrite the saved
    // framed one.
    if (s.fullScreen) return;
    s.fullScreen = true;
    GetWindowOuterTopLeft(s.savedLeft, s.savedTop);
    IgnoreWindowChangesFor(kProgramChangeMs);
    EnterFullScreen();
    KeepVSyncPacing();
}

void ShowFramed(int width, int height, bool allowOversize) {
    WindowCommandState& s = State();
    const ScreenRect desktop = DesktopArea();
    // A size of zero or less falls back to the first recorded client size, then to the desktop's,
    // separately for width and height.
    if (width <= 0) width = s.firstWidth > 0 ? s.firstWidth : desktop.width;
    if (height <= 0) height = s.firstHeight > 0 ? s.firstHeight : desktop.height;
    if (!allowOversize) FitIntoArea(width, height, desktop.width - 15, desktop.height - 80);
    int left = s.savedLeft, top = s.savedTop;
    // A window that is already framed stays where it is; the saved position is used only when
    // coming back from full screen.
    if (!s.fullScreen) GetWindowOuterTopLeft(left, top);
    int bl, br, bt, bb;
    GetWindowBorders(bl, br, bt, bb);
    const int outerWidth = width + bl + br, outerHeight = height + bt + bb;
    const ScreenRect screen = VirtualScreen();
    // On a screen spanning 0 to 1920, a window 800 wide at left 1800 moves to 1120.
    if (left + outerWidth > screen.x + screen.width) left = screen.x + screen.width - outerWidth;
    if (top + outerHeight > screen.y + screen.height) top = screen.y + screen.height - outerHeight;
    // Applied after the right and bottom limits so that the top left corner wins: an outer width
    // of 2000 on that screen gives -80, raised to 0.
    left = std::max(left, screen.x);
    top = std::max(top, screen.y);
    IgnoreWindowChangesFor(kProgramChangeMs);
    ShowFramedWindow(left, top, width, height);
    s.fullScreen = false;
    KeepVSyncPacing();
}

} // namespace

void SetWindowSize(int width, int height, int fullScreen, int allowOversize) {
    if (!GameWindowHandle()) return;
    WindowCommandState& s = State();
    // Recorded once, before the first size change takes effect, so that later calls can return to
    // the size the window began with.
    if (!s.firstSizeRecorded) {
        GetWindowClientSize(s.firstWidth, s.firstHeight);
        s.firstSizeRecorded = true;
    }
    if (fullScreen)
        EnterFullScreenState();
    else
        ShowFramed(width, height, allowOversize != 0);
}

void SetWindowTitle(const std::string& utf8) {
    SetWindowCaption(utf8);
}

void SetWindowAllowResize(int allow) {
    WindowCommandState& s = State();
    s.flags = allow ? (s.flags | kAllowResizeFlag) : (s.flags & ~kAllowResizeFlag);
    // A full-screen window has no frame to resize by; only the flag changes.
    if (!s.fullScreen) SetWindowResizable(allow != 0);
}

void SetOrientationAllowed(int portrait, int portraitUpsideDown, int landscapeLeft, int landscapeRight) {
    WindowCommandState& s = State();
    // Rebuilds the orientation bits but keeps the resize bit: with resizing on, allowing just the
    // two landscapes gives 0x10 + 4 + 8 = 0x1C.
    s.flags = (s.flags & kAllowResizeFlag) | (portrait ? 1 : 0) | (portraitUpsideDown ? 2 : 0) |
              (landscapeLeft ? 4 : 0) | (landscapeRight ? 8 : 0);
}

int GetWindowFlags() {
    return State().flags;
}

void SetRawMouseVisible(int visible) {
    // The system cursor is shown or hidden once per change, never stacked.
    if (visible == State().cursorShown) return;
    State().cursorShown = visible;
    ShowSystemCursor(visible != 0);
}

std::string GetDeviceBaseName() {
    return "linux";
}

void ResetWindowState() {
    SetRawMouseVisible(1);
    SetWindowTitle("Orbiplex Player");
    SetOrientationAllowed(1, 1, 1, 1);
}

} // namespace orbix

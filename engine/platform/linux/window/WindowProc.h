#pragma once
// The game window's procedure: one function that takes each window message and turns it
// into input state, focus flags, size changes and the saved window position.
#include <functional>

#include "WindowMessage.h"

namespace orbix {

// The application frame's flags, written only on the main thread.
struct AppFrameState {
    bool engineReady = false;   // gates saving the window position and redraw-while-sizing
    bool quitRequested = false; // ends the message pump
    bool inLoop = false;        // a frame is running; the procedure must not start another
    bool windowMaximised = false;
};
AppFrameState& AppFrame();

// What the procedure calls outside the platform layer; unset hooks are skipped.
struct WindowProcHooks {
    std::function<void()> deviceSizeChanged = {};   // re-read the client size (UpdateDeviceSize 0, 0)
    std::function<void()> rendererSizeChanged = {}; // the window changed size under the renderer
    std::function<int()> runFrame = {};             // one game frame; returns 1 to quit
};
void SetWindowProcHooks(WindowProcHooks hooks);

// Called with false when the window loses the focus and true when it gets it back, after the
// input state's paused / resumed flags are set (music pauses with the game).
using FocusListener = std::function<void(bool focused)>;
void AddFocusListener(FocusListener listener);
void ClearFocusListeners();

// Handles one message; the result is the message's result code (1 for a handled extra
// button and for the character probe, otherwise 0).
int GameWindowProc(const WindowMessage& message);

} // namespace orbix

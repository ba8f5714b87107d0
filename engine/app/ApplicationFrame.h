#pragma once
// The application frame: engine start-up and the program's Begin inside the exception guard,
// then the message pump that runs one frame whenever no message is waiting.
#include <functional>

namespace orbix {

struct AppFrameCallbacks {
    std::function<void()> startEngine; // InitEngine on the window
    std::function<void()> begin;       // the program's start
    std::function<int()> loop;         // one frame; 1 asks to quit
};

// Runs until a quit is requested: by a quit message, by Loop returning 1, or by an uncaught
// failure, which is shown in the "Uncaught exception" box first.
void RunApplicationFrame(const AppFrameCallbacks& app);

// The "Uncaught exception" box with the last error the engine reported.
void ShowUncaughtException();

// Keeps the engine's device size and drawing surface in step with the window, and lets the
// window procedure run `runFrame` while the window is being resized.
void ConnectWindowToEngine(std::function<int()> runFrame);

} // namespace orbix

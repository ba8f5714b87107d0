#pragma once
// The application frame: engine start-up and the game's Begin inside the exception guard,
// then the message pump that runs one game frame whenever no message is waiting.
#include <functional>

namespace orbix {

struct AppCallbacks {
    std::function<void()> startEngine;  // InitEngine on the game window
    std::function<void()> begin;        // GameApp::Begin
    std::function<int()> loop;          // GameApp::Loop; 1 asks to quit
};

// Runs until a quit is requested: by a quit message, by Loop returning 1, or by an uncaught
// failure, which is shown in the "Uncaught exception" box first.
void RunApplicationFrame(const AppCallbacks& app);

// Keeps the engine's device size and drawing surface in step with the window, and lets the
// window procedure run `runFrame` while the window is being resized.
void ConnectWindowToEngine(std::function<int()> runFrame);

}  // namespace orbix

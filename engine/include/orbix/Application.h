#pragma once
// Opening the window and the engine, running frames, and closing everything in order: the
// few calls a program makes around its own code.
//
//   orbix::OpenApplication({.width = 1280, .height = 720});
//   while (orbix::PumpMessages()) { ...; orbix::Sync(); }
//   orbix::CloseApplication();
//
// or, with the exception guard and the pump that runs Loop whenever no message waits:
//
//   return orbix::RunApplication({}, {.begin = Begin, .loop = Loop, .end = End});
#include <functional>
#include <string>

namespace orbix {

// How OpenApplication and RunApplication open the window and start the engine.
struct AppSettings {
    int width = 1024; // client size of the framed window in pixels, centred on the primary screen
    int height = 768; // (a position saved by an earlier run is restored instead)
    std::string companyName = "My Company"; // names the per-user write folder (see SetCompanyName)
    int renderMode = 0;                     // 0 the best back end, 2 OpenGL 2; others fail to start
    // A depth buffer in the window, which the 3D scene is drawn straight into. A 2D program
    // turns it off: a software rasteriser fills sprites far faster without one, and a 3D scene
    // still works, drawn offscreen and copied over the window at some cost per frame.
    bool depthBuffer = true;
};

// The program's own code for RunApplication; each may be left empty (without `loop` the program
// quits at the first frame).
struct AppCallbacks {
    std::function<void()> begin; // once, after the engine started
    std::function<int()> loop;   // one frame, ending with Sync; returns 1 to quit
    std::function<void()> end;   // once, before everything closes
};

// Creates the window, starts the engine on it (which makes the executable's folder the
// current one) and keeps the engine's sizes in step with the window. False when there is no
// display or no window (a line on standard error) or the engine failed to start (the
// "Uncaught exception" box); everything opened so far is closed again.
bool OpenApplication(const AppSettings& settings = {});
// Handles every waiting window message; false once the program should end (window closed).
bool PumpMessages();
// The orderly end: every engine object deleted, music and sounds stopped, the audio device,
// the renderer and the window closed, SDL's subsystems released (and SDL shut down once nothing
// else in the process uses it). Does nothing when nothing is open.
void CloseApplication();

// The whole program: OpenApplication, `begin`, then the message pump that runs `loop` whenever
// no message is waiting, until the window is closed or `loop` returns 1; then `end` and
// CloseApplication. A failure escaping `begin` or `loop` shows the "Uncaught exception" box
// and ends the pump; `end` still runs. Returns the process exit status: 1 when no window could
// be opened, else 0 (also after a failure shown in the box).
int RunApplication(const AppSettings& settings, const AppCallbacks& app);

} // namespace orbix

#pragma once
// Which screen the game is on, and what the program asked of it: the requests and flags the
// screens hand each other from frame to frame.
#include <string>

#include "GameConstants.h"

namespace zindral {

enum GameStateId : int { kGameOver = 0, kPlaying = 1, kPaused = 2, kReady = 3, kOptions = 4 };

struct Session {
    int state = kReady;
    int stateBeforePause = kReady;
    std::string deviceBaseName;
    // The window: full screen, or framed at the size the command line asked for.
    bool fullScreen = true;
    int windowWidth = kDefaultWindowWidth, windowHeight = kDefaultWindowHeight;
    // The program started without a window on its command line: the settings file chooses.
    // Other owners (tests, benchmarks) keep the window they set.
    bool windowFromSettings = false;
    // The settings file is read at the first start only; restarts keep the settings in play.
    bool settingsLoaded = false;
    // No touch controls and the wider field of view; the Linux desktop is a desktop as Windows is.
    bool OnDesktop() const { return deviceBaseName == "windows" || deviceBaseName == "linux"; }
    // A click already used this frame (the checkbox, RESUME), so the next screen does not take it.
    bool clickConsumed = false;
    // The same for a menu key or controller button (Escape that opened the pause menu, Enter on
    // BACK), which the screen now shown must not take as its own.
    bool menuInputConsumed = false;
    bool restartRequested = false;
    // The run ended this frame: its score is stored once the frame is whole.
    bool runEnded = false;
    // The pause menu's QUIT: Loop returns 1 after this frame.
    bool quitRequested = false;
    // Begin is building the world.
    bool loading = false;
    // Begin stopped: a file the game cannot do without is missing or damaged. The next frame
    // ends the program, whose exit status is then 1.
    bool cannotStart = false;
    // The seed the next tunnel is built with; 0 takes the time. `runSeed` is the one in use.
    unsigned seedOverride = 0;
    unsigned runSeed = 0;
    // The autopilot flies instead of the mouse (tests, benchmarks, `zindral --autopilot`).
    bool autopilot = false;
    // The frames' input comes from a recording (`zindral --replay`, WATCH BEST RUN), the ship's
    // controls with it.
    bool replaying = false;
    // The frames' input goes to a file (`zindral --record`). The title offers no WATCH BEST RUN:
    // the file's replay could not watch the same best run.
    bool recordingToFile = false;
    // It holds fire all the time instead of only at targets ahead, and keeps to the line of fire
    // (the combat benchmark and the long combat run).
    bool autopilotFiresAlways = false;
};

} // namespace zindral

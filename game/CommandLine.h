#pragma once
// The zindral program's command line: what the player asked for, read before any window opens.
#include <string>
#include <vector>

#include "GameConstants.h"

namespace zindral {

inline constexpr const char* kGameVersion = "1.0.0";
// Each side of a --size window, in pixels.
inline constexpr int kMinWindowSide = 16, kMaxWindowSide = 16384;

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullScreen = true;
    // --fullscreen, --windowed or --size was given: the settings file's window mode yields.
    bool windowChosen = false;
    int windowWidth = kDefaultWindowWidth, windowHeight = kDefaultWindowHeight;
    bool autopilot = false;
    std::string recordPath; // empty: no recording
    std::string replayPath; // empty: a live game
};

struct ParsedCommandLine {
    CommandLine options;
    std::string error; // empty when the arguments were understood
};

// `arguments` without the program's name. Values follow their flag as the next argument or
// after '=' (--size=800x600).
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

} // namespace zindral

// Zindral's entry point: the command line, then the game on the engine's application frame.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Game.h"
#include "GameLoop.h"
#include "StartUp.h"
#include <orbix/Orbix.h>

int main(int argc, char** argv) {
    const zindral::ParsedCommandLine parsed = zindral::ParseCommandLine({argv + 1, argv + argc});
    const zindral::CommandLine& options = parsed.options;
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zindral: %s\n%s", parsed.error.c_str(), zindral::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(zindral::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zindral %s\n", zindral::kGameVersion);
        return 0;
    }

    zindral::Game game;
    game.session.autopilot = options.autopilot;
    game.session.fullScreen = options.fullScreen;
    game.session.windowWidth = options.windowWidth;
    game.session.windowHeight = options.windowHeight;
    orbix::AppSettings settings;
    // A framed window opens at its size; full screen starts from the default framed window.
    if (!options.fullScreen) settings = {.width = options.windowWidth, .height = options.windowHeight};
    return orbix::RunApplication(settings, {
                                               .begin = [&game] { zindral::Begin(game); },
                                               .loop = [&game] { return zindral::Loop(game); },
                                               .end = [] { zindral::End(); },
                                           });
}

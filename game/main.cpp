// Zindral's entry point: the game on the engine's application frame. `--autopilot` lets the
// ship fly itself (an attract mode, and a run anyone can watch).
#include <string_view>

#include "GameApp.h"
#include <orbix/Orbix.h>

int main(int argc, char** argv) {
    zindral::GameApp game;
    game.SetAutopilot(argc > 1 && std::string_view(argv[1]) == "--autopilot");
    return orbix::RunApplication({}, {
        .begin = [&game] { game.Begin(); },
        .loop = [&game] { return game.Loop(); },
        .end = [&game] { game.End(); },
    });
}

// Zindral's entry point: the game on the engine's application frame. `--autopilot` lets the
// ship fly itself (an attract mode, and a run anyone can watch).
#include <string_view>

#include "Game.h"
#include "GameLoop.h"
#include "StartUp.h"
#include <orbix/Orbix.h>

int main(int argc, char** argv) {
    zindral::Game game;
    game.session.autopilot = argc > 1 && std::string_view(argv[1]) == "--autopilot";
    return orbix::RunApplication({}, {
                                         .begin = [&game] { zindral::Begin(game); },
                                         .loop = [&game] { return zindral::Loop(game); },
                                         .end = [&game] { zindral::End(game); },
                                     });
}

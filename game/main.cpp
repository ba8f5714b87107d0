// Zindral's entry point: the game on the engine's application frame.
#include "GameApp.h"
#include "Orbix.h"

int main(int, char**) {
    zindral::GameApp game;
    return orbix::RunApplication({}, {
        .begin = [&game] { game.Begin(); },
        .loop = [&game] { return game.Loop(); },
        .end = [&game] { game.End(); },
    });
}

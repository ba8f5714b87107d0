/*
 * Holds the one GameState, built on the first Game() call.
 */
#include "GameState.h"

namespace zindral {

GameState& Game() {
    static GameState game;
    return game;
}

}  // namespace zindral

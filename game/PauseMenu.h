#pragma once
// The pause menu over any screen: RESUME returns to it, RESTART ends the run, QUIT ends the
// program.
#include "Game.h"

namespace zindral {

// Shows the menu and frees the pointer; RESUME returns to `returnState`.
void OpenPauseMenu(Game& g, int returnState);
void RunPausedFrame(Game& g);

} // namespace zindral

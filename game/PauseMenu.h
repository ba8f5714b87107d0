#pragma once
// The pause menu over any screen: RESUME returns to it, RESTART ends the run, QUIT ends the
// program, OPTIONS opens the options screen. Clicks choose a button; so do the arrow keys or
// the d-pad with Enter or A, the chosen one lit. Escape, B or Start resume.
#include "Game.h"

namespace zindral {

// Shows the menu and frees the pointer; RESUME returns to `returnState`.
void OpenPauseMenu(Game& g, int returnState);
void RunPausedFrame(Game& g);
// Shows the menu again as the options screen left it, OPTIONS chosen.
void ReturnToPauseMenu(Game& g);

} // namespace zindral

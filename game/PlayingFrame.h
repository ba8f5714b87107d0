#pragma once
// One frame of a run in play: the controls (the player's or the autopilot's) with their keys,
// the ship's flight and what it touches, the projectiles, hazards, HUD, tunnel and boss, and
// the end of the run when the ship's health is gone.
#include "Game.h"

namespace zindral {

// The window losing the focus pauses the run.
void RunPlayingFrame(Game& g);

} // namespace zindral

#pragma once
// Start-up, again at every restart: the screen, the splash, the title with the stored high
// score, the interface, the scene with its textures and templates, the sounds, the ship and the
// first tunnel.
#include "Game.h"

namespace zindral {

void Begin(Game& g);

} // namespace zindral

#pragma once
// The tunnel as the run grows it: each new piece with its coins or gem and a hazard (or, at the
// tenth, the boss room with its boss), the oldest recycled behind the ship with everything it
// carried, each piece counted and scored and driving the stages.
#include "Game.h"

namespace zindral {

// Seeds `rand` (the override, else the time) and lays the first four corners from the origin.
void BuildInitialTunnel(Game& g);
// When the ship has moved past the two oldest pieces: ExtendTunnel.
void UpdateTunnel(Game& g);
// Recycles the oldest piece, adds one ahead, counts it (+100) and runs the progression.
void ExtendTunnel(Game& g);
// The coins, gems, drops, blockers and mines of every piece turn.
void SpinPickups(const Game& g);
// The restart's clean-up of the whole chain, with its hazards and the gems' point lights.
void ClearTunnel(Game& g);

} // namespace zindral

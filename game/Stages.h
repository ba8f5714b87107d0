#pragma once
// The run's progression by the number of pieces built: a new texture every ten pieces, the
// stage announcement and speed-up three pieces later, the bonus round's fog and music.
#include "Hud.h"
#include "Ship.h"
#include "Tunnel.h"

namespace zindral {

void ProgressAfterPiece(Tunnel& tunnel, const Templates& templates, const Hud& hud, Ship& ship);
// True while pieces are built with the bonus round's texture.
bool InBonusRound(const Tunnel& tunnel);

} // namespace zindral

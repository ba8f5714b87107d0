#pragma once
// What the newest tunnel piece carries: an arc of coins or a glowing gem.
#include "Effects.h"
#include "Tunnel.h"

namespace zindral {

// n + 1 coins along the bend of the piece (θ from the arc's half in steps of arc / (n·b)),
// or, unless coinsOnly, a gem with its sparkle and point light when `rand` is odd.
void PlaceCoinsOrGem(Tunnel& tunnel, const Templates& templates, const Effects& effects, int n, int b,
                     bool coinsOnly);
// Where coin i of a piece lies, by the piece's headings (θ in radians).
Point3 CoinPosition(const TunnelSegment& segment, Point3 cursor, float theta);

} // namespace zindral

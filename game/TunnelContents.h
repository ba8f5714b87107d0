#pragma once
// What the newest tunnel piece carries: an arc of coins or a glowing gem.
#include "GameState.h"

namespace zindral {

// n + 1 coins along the bend of the piece (θ from arcAngle / 2 in steps of arcAngle / (n·b)),
// or, unless coinsOnly, a gem with its sparkle and point light when `rand` is odd.
void PlaceCoinsOrGem(int n, int b, bool coinsOnly);
// Where coin i of a piece lies, by the piece's headings (θ in radians).
Point3 CoinPosition(const TunnelSegment& segment, Point3 cursor, float theta);
// Deletes the gem, its sparkle and its point light (collected or recycled).
void RemoveGem(TunnelSegment& segment);

}  // namespace zindral

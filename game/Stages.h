#pragma once
// The run's progression by the number of pieces built: a new texture every ten pieces, the
// stage announcement and speed-up three pieces later, the bonus round's music.
namespace zindral {

void ProgressAfterPiece(int segmentCount);
// True while pieces are built with the bonus round's texture.
bool InBonusRound();

}  // namespace zindral

#pragma once
// The endless tunnel: a chain of four pieces extended at its open end and cut behind the ship.
#include "GameState.h"

namespace zindral {

// Seeds `rand` (the override, else the time) and lays the first four corners from the origin.
void BuildInitialTunnel();
// When the ship has moved past the two oldest pieces: ExtendTunnel.
void UpdateTunnel();
// Recycles the oldest piece, adds one ahead, counts it (+100) and runs the progression.
void ExtendTunnel();
// Appends one piece at the open end and moves the cursor past it.
void AddPiece(PieceKind kind);
// Turns an object about its own axes as a placement says.
void ApplyTurns(uint32_t object, const PiecePlacement& placement);
// The texture pieces built from now on get; pieces already built keep theirs.
void SetTunnelTexture(uint32_t image);
// Deletes every engine object a record holds (its pipe, plate, contents, hazards and drop).
void DeleteSegmentObjects(TunnelSegment& segment);
// The restart's clean-up of the whole chain, including the gems' point lights.
void ClearTunnel();

}  // namespace zindral

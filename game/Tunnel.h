#pragma once
// The endless tunnel: a chain of four pieces extended at its open end and cut behind the ship,
// each piece with its coins or gem.
#include <cstdint>
#include <vector>

#include "PieceLayout.h"
#include "Templates.h"

namespace zindral {

// One piece of the tunnel with what it carries (engine handles, 0 = none).
struct TunnelSegment {
    PieceKind kind = PieceKind::CornerA;
    uint32_t pipe = 0;
    Point3 start, end;
    std::vector<uint32_t> coins;
    uint32_t gem = 0;
    uint32_t gemEmitter = 0;
    int lightId = 0;
    uint32_t exitBlocker = 0;
    int directionIn = kPlusZ, directionOut = kPlusZ;
};

struct TunnelTextures {
    uint32_t holodeck = 0, holodeck2 = 0, iron = 0, electronic = 0, bark = 0, stoneWall = 0, wicker = 0;
    uint32_t circleGrid = 0, stoneCladding = 0, stoneCladdingWindows = 0, concrete1 = 0, concrete1Windows = 0;
    uint32_t concrete2 = 0, concrete2Windows = 0, metalPlate = 0, metalPlateWindows = 0;
    uint32_t stoneCladdingBlue = 0, stackedSlabs = 0, cobblestone = 0;
};

struct Tunnel {
    std::vector<TunnelSegment> segments;
    // Pieces added since the first four: the run's progress.
    int segmentCount = 0;
    // Where the next piece starts and which way it heads.
    Point3 buildCursor;
    int buildDirection = kPlusZ;
    bool lastWasStraight = false;
    // The point light ID the next gem takes.
    int lightCounter = 1;
    // The two oldest pieces' pipes: the ship reaching a newer one extends the tunnel.
    uint32_t firstSegmentPipe = 0, secondSegmentPipe = 0;
    TunnelTextures textures;
    // The texture pieces built from now on get.
    uint32_t currentTexture = 0;
};

// Appends one piece at the open end and moves the cursor past it.
void AddPiece(Tunnel& tunnel, const Templates& templates, PieceKind kind);
// The next piece's kind, drawn from `rand`: never two straights in a row, only corners from
// piece 41 to 49.
PieceKind ChooseKind(Tunnel& tunnel);
// Turns an object about its own axes as a placement says.
void ApplyTurns(uint32_t object, const PiecePlacement& placement);
// The texture pieces built from now on get; pieces already built keep theirs.
void SetTunnelTexture(Tunnel& tunnel, const Templates& templates, uint32_t image);
// Deletes the engine objects a piece holds: its pipe, plate, coins and gem.
void DeleteSegmentObjects(TunnelSegment& segment);
// Deletes the gem, its sparkle and its point light (collected or recycled).
void RemoveGem(TunnelSegment& segment);
void RefreshOldestPipes(Tunnel& tunnel);
// The ship has reached a piece newer than the two oldest: the first object on a ray ahead of
// it is such a piece's pipe.
bool ShipLeftTheOldestPieces(const Tunnel& tunnel, uint32_t ship);
bool IsTunnelPipe(const Tunnel& tunnel, uint32_t object);
// The pipes and the plates at the pieces' ends.
bool IsTunnelWall(const Tunnel& tunnel, uint32_t object);
// Coins and gems turn.
void SpinCoinsAndGems(const Tunnel& tunnel);

} // namespace zindral

#include "Tunnel.h"

#include <cstdlib>
#include <ctime>
#include <utility>

#include "Boss.h"
#include "Handles.h"
#include "Hazards.h"
#include "Hud.h"
#include "Stages.h"
#include "TunnelContents.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr int kBossRoomCount = 9;
constexpr int kCornerOnlyFrom = 40, kCornerOnlyTo = 50;

uint32_t TemplateFor(PieceKind kind) {
    const Templates& t = Game().templates;
    if (IsCorner(kind)) return t.corner;
    if (kind == PieceKind::Straight) return t.straight;
    if (kind == PieceKind::LongStraight) return t.longStraight;
    return t.bossRoom;
}

void RefreshOldestPipes() {
    GameState& g = Game();
    g.firstSegmentPipe = g.segments.size() > 0 ? g.segments[0].pipe : 0;
    g.secondSegmentPipe = g.segments.size() > 1 ? g.segments[1].pipe : 0;
}

// The piece the ship has reached: the first object on a ray ahead of it, when that is a pipe
// newer than the two oldest.
bool ShipLeftTheOldestPieces() {
    GameState& g = Game();
    const float x = GetObjectX(g.playerSphere), y = GetObjectY(g.playerSphere),
                z = GetObjectZ(g.playerSphere);
    uint32_t hit = ObjectRayCast(0, x, y, z, x + 800, y + 800, z + 800);
    if (hit == 0 || hit == g.firstSegmentPipe || hit == g.secondSegmentPipe) return false;
    for (const TunnelSegment& segment : g.segments)
        if (segment.pipe == hit) return true;
    return false;
}

PieceKind ChooseKind() {
    GameState& g = Game();
    int k = std::rand() % 6 + 1;
    if (g.lastWasStraight) k = std::rand() % 5 + 1;
    if (g.segmentCount > kCornerOnlyFrom && g.segmentCount < kCornerOnlyTo) k = std::rand() % 4 + 1;
    g.lastWasStraight = k == static_cast<int>(PieceKind::Straight);
    return static_cast<PieceKind>(k);
}

void AddRandomHazard() {
    const int f = std::rand() % 3; // drawn in the bonus round too
    if (InBonusRound()) return;
    if (f == 0) SpawnBlocker();
    if (f == 1) SpawnEnemy();
    if (f == 2) SpawnMine();
}

void AddNextPiece() {
    GameState& g = Game();
    if (g.segmentCount == kBossRoomCount) {
        AddPiece(PieceKind::BossRoom);
        SpawnBoss();
        return;
    }
    AddPiece(ChooseKind());
    if (InBonusRound()) {
        PlaceCoinsOrGem(12, 3, true);
    } else {
        PlaceCoinsOrGem(std::rand() % 5 + 3, 3, false);
    }
    AddRandomHazard();
}

} // namespace

void ApplyTurns(uint32_t object, const PiecePlacement& placement) {
    for (int i = 0; i < placement.turnCount; ++i) {
        const zindral::Turn& t = placement.turns[static_cast<size_t>(i)];
        if (t.axis == 'X') RotateObjectLocalX(object, t.degrees);
        if (t.axis == 'Y') RotateObjectLocalY(object, t.degrees);
        if (t.axis == 'Z') RotateObjectLocalZ(object, t.degrees);
    }
}

void AddPiece(PieceKind kind) {
    GameState& g = Game();
    TunnelSegment segment;
    segment.kind = kind;
    segment.start = g.buildCursor;
    segment.directionIn = g.buildDirection;
    segment.pipe = CloneObject(TemplateFor(kind));
    if (kind != PieceKind::Straight) SetObjectLightMode(segment.pipe, 1);
    SetObjectPosition(segment.pipe, g.buildCursor.x, g.buildCursor.y, g.buildCursor.z);
    segment.exitBlocker = CloneObject(g.templates.exitBlocker);
    SetObjectPosition(segment.exitBlocker, g.buildCursor.x, g.buildCursor.y, g.buildCursor.z);
    ApplyTurns(segment.exitBlocker, ExitBlockerPlacement(g.buildDirection));

    const PiecePlacement placement = PlacementFor(kind, g.buildDirection);
    ApplyTurns(segment.pipe, placement);
    g.buildCursor = g.buildCursor + placement.cursorStep;
    g.buildDirection = placement.directionOut;
    segment.end = g.buildCursor;
    segment.directionOut = g.buildDirection;
    g.segments.push_back(std::move(segment));
}

void BuildInitialTunnel() {
    GameState& g = Game();
    g.runSeed = g.seedOverride ? g.seedOverride : static_cast<unsigned>(std::time(nullptr));
    std::srand(g.runSeed);
    constexpr PieceKind kFirstCorners[] = {PieceKind::CornerC, PieceKind::CornerD, PieceKind::CornerA};
    for (int i = 0; i < 4; ++i) {
        AddPiece(kFirstCorners[std::rand() % 3]);
        PlaceCoinsOrGem(5, 3, true);
        const int r = std::rand() % 3;
        if (r == 0) SpawnMine();
        if (r == 1) SpawnEnemy();
    }
    RefreshOldestPipes();
}

void DeleteSegmentObjects(TunnelSegment& segment) {
    DeleteObjectIfExists(segment.pipe);
    DeleteObjectIfExists(segment.exitBlocker);
    for (uint32_t& coin : segment.coins)
        DeleteObjectIfExists(coin);
    segment.coins.clear();
    RemoveGem(segment);
    DeleteHazards(segment);
}

void UpdateTunnel() {
    if (ShipLeftTheOldestPieces()) ExtendTunnel();
}

void ExtendTunnel() {
    GameState& g = Game();
    DeleteSegmentObjects(g.segments.front());
    g.segments.erase(g.segments.begin());
    AddNextPiece();
    RefreshOldestPipes();
    g.segmentCount += 1;
    AddScore(100);
    ProgressAfterPiece(g.segmentCount);
}

void SetTunnelTexture(uint32_t image) {
    GameState& g = Game();
    const TunnelTextures& t = g.textures;
    g.currentTexture = image;
    for (uint32_t piece :
         {g.templates.corner, g.templates.straight, g.templates.longStraight, g.templates.blocker})
        SetObjectImage(piece, image, 0);
    // The short straight shows windows in the textures that have them.
    const std::pair<uint32_t, uint32_t> windowed[] = {{t.metalPlate, t.metalPlateWindows},
                                                      {t.stoneCladding, t.stoneCladdingWindows},
                                                      {t.concrete1, t.concrete1Windows},
                                                      {t.concrete2, t.concrete2Windows}};
    for (const auto& [plain, withWindows] : windowed)
        if (image == plain) SetObjectImage(g.templates.straight, withWindows, 0);
}

void ClearTunnel() {
    GameState& g = Game();
    for (TunnelSegment& segment : g.segments)
        DeleteSegmentObjects(segment);
    g.segments.clear();
    g.firstSegmentPipe = g.secondSegmentPipe = 0;
    g.lightCounter = 1;
}

} // namespace zindral

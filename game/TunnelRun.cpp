/*
 * Keeps a short chain of tunnel pieces moving with the ship: it lays the first four, then swaps
 * the oldest for a new one each time the ship has left the oldest pieces behind. Tunnel segments
 * and hazard records are two parallel lists joined by index, so they are added to, erased and
 * cleared together. BuildInitialTunnel has to seed `rand` before anything is drawn from it.
 */
#include "TunnelRun.h"

#include <cstdlib>
#include <ctime>

#include "Boss.h"
#include "Stages.h"
#include "TunnelContents.h"

namespace zindral {

namespace {

constexpr int kBossRoomCount = 9;

// A piece with its (empty) hazard record beside it.
void AddPieceWithHazards(Game& g, PieceKind kind) {
    AddPiece(g.tunnel, g.templates, kind);
    g.hazards.pieces.emplace_back();
}

void AddRandomHazard(Game& g) {
    const int f = std::rand() % 3; // drawn in the bonus round too
    if (InBonusRound(g.tunnel)) return;
    PieceHazards& piece = g.hazards.pieces.back();
    const Point3 at = g.tunnel.buildCursor;
    if (f == 0) SpawnBlocker(piece, g.templates, at, g.tunnel.buildDirection);
    if (f == 1) SpawnEnemy(piece, g.templates, g.effects, at);
    if (f == 2) SpawnMine(piece, g.templates, at);
}

void AddNextPiece(Game& g) {
    Tunnel& tunnel = g.tunnel;
    // The count rises only after a piece is added, so counting from 0, the tenth added piece sees
    // 9 and becomes the boss room. It returns early, so that room gets no coins, gem or random
    // hazard.
    if (tunnel.segmentCount == kBossRoomCount) {
        AddPieceWithHazards(g, PieceKind::BossRoom);
        SpawnBoss(g.boss, g.templates, tunnel.textures.circleGrid, g.effects, tunnel.buildCursor,
                  tunnel.buildDirection);
        return;
    }
    AddPieceWithHazards(g, ChooseKind(tunnel));
    if (InBonusRound(tunnel)) {
        PlaceCoinsOrGem(tunnel, g.templates, g.effects, 12, 3, true);
    } else {
        // Gives n from 3 to 7, so 4 to 8 coins if coins are chosen.
        PlaceCoinsOrGem(tunnel, g.templates, g.effects, std::rand() % 5 + 3, 3, false);
    }
    AddRandomHazard(g);
}

// Frees only the objects; both list entries stay, and the caller must erase them.
void DeletePieceAndHazards(Game& g, size_t i) {
    DeleteSegmentObjects(g.tunnel.segments[i]);
    DeleteHazards(g.hazards.pieces[i]);
}

} // namespace

void BuildInitialTunnel(Game& g) {
    Session& session = g.session;
    // An override of 0 counts as none and falls back to the time.
    session.runSeed = session.seedOverride ? session.seedOverride : static_cast<unsigned>(std::time(nullptr));
    std::srand(session.runSeed);
    constexpr PieceKind kFirstCorners[] = {PieceKind::CornerC, PieceKind::CornerD, PieceKind::CornerA};
    for (int i = 0; i < 4; ++i) {
        AddPieceWithHazards(g, kFirstCorners[std::rand() % 3]);
        PlaceCoinsOrGem(g.tunnel, g.templates, g.effects, 5, 3, true);
        // A draw of 2 leaves the piece without a hazard.
        const int r = std::rand() % 3;
        if (r == 0) SpawnMine(g.hazards.pieces.back(), g.templates, g.tunnel.buildCursor);
        if (r == 1) SpawnEnemy(g.hazards.pieces.back(), g.templates, g.effects, g.tunnel.buildCursor);
    }
    RefreshOldestPipes(g.tunnel);
}

void UpdateTunnel(Game& g) {
    if (ShipLeftTheOldestPieces(g.tunnel, g.ship.sphere)) ExtendTunnel(g);
}

void ExtendTunnel(Game& g) {
    Tunnel& tunnel = g.tunnel;
    // Objects go first, while the entries holding them still exist.
    DeletePieceAndHazards(g, 0);
    tunnel.segments.erase(tunnel.segments.begin());
    g.hazards.pieces.erase(g.hazards.pieces.begin());
    AddNextPiece(g);
    RefreshOldestPipes(tunnel);
    // Counted before ProgressAfterPiece, which therefore sees the new total.
    tunnel.segmentCount += 1;
    AddScore(g.hud, 100);
    ProgressAfterPiece(tunnel, g.templates, g.hud, g.ship);
}

void SpinPickups(const Game& g) {
    SpinCoinsAndGems(g.tunnel);
    SpinHazards(g.hazards, g.ship.baseSpeed);
}

void ClearTunnel(Game& g) {
    Tunnel& tunnel = g.tunnel;
    for (size_t i = 0; i < tunnel.segments.size(); ++i)
        DeletePieceAndHazards(g, i);
    // The loop above relies on stable indices, so both lists are emptied only now.
    tunnel.segments.clear();
    g.hazards.pieces.clear();
    tunnel.firstSegmentPipe = tunnel.secondSegmentPipe = 0;
    tunnel.lightCounter = 1;
}

} // namespace zindral

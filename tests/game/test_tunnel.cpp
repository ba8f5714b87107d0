// The tunnel builder on the real game: the chain of pieces, the choice of kinds, the bonus
// round, the boss room, the stages, and what a recycled piece takes with it.
#include <gtest/gtest.h>

#include <set>

#include "GameOnOwnDisplay.h"
#include "SoundBank.h"
#include "Stages.h"
#include "TunnelRun.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

using Tunnel = GameOnOwnDisplay<1920, 1080>;

// Extends the tunnel the way the ship's progress does, keeping what each new piece was.
std::vector<TunnelSegment> BuildPieces(Game& g, int count) {
    // Holds copies, because a piece leaves the tunnel's chain after a few more extensions. The
    // copied values stay good for checking, but the object ids in them may name objects already
    // deleted.
    std::vector<TunnelSegment> built;
    for (int i = 0; i < count; ++i) {
        ExtendTunnel(g);
        built.push_back(g.tunnel.segments.back());
    }
    return built;
}

// Walks the chain with a cursor and a direction, each handed on from one piece's exit to the next
// one's entrance. The distances are compared with exactly zero, since a piece has to start at the
// very point where the one before it ended.
TEST_F(Tunnel, StartsWithFourCoinCornersChainedFromTheOrigin) {
    const Game& g = game;
    ASSERT_EQ(g.tunnel.segments.size(), 4u);
    Point3 cursor;
    int direction = kPlusZ;
    for (const TunnelSegment& s : g.tunnel.segments) {
        EXPECT_TRUE(IsCorner(s.kind));
        EXPECT_NE(s.kind, PieceKind::CornerB) << "the first pieces are corners A, C or D";
        EXPECT_EQ(Distance(s.start, cursor), 0.0f);
        EXPECT_EQ(s.directionIn, direction);
        EXPECT_EQ(s.coins.size(), 6u);
        EXPECT_EQ(s.gem, 0u);
        EXPECT_EQ(GetObjectExists(s.pipe), 1);
        EXPECT_EQ(GetObjectExists(s.exitBlocker), 1);
        cursor = s.end;
        direction = s.directionOut;
    }
    EXPECT_EQ(Distance(g.tunnel.buildCursor, cursor), 0.0f);
    EXPECT_EQ(g.tunnel.firstSegmentPipe, g.tunnel.segments[0].pipe);
    EXPECT_EQ(g.tunnel.secondSegmentPipe, g.tunnel.segments[1].pipe);
    // The four opening pieces are not counted, so the first piece added by ExtendTunnel is chosen
    // at count 0.
    EXPECT_EQ(g.tunnel.segmentCount, 0);
}

using TunnelOf20240611 = SeededGame<20240611>;

// The fixed seed makes the random choices repeat, so a broken rule fails at the same piece on each
// run.
TEST_F(TunnelOf20240611, KindsFollowTheRulesThroughTheWholeRun) {
    const std::vector<TunnelSegment> built = BuildPieces(game, 150);
    EXPECT_EQ(game.tunnel.segments.size(), 4u) << "one piece recycled for each one added";
    for (size_t i = 0; i < built.size(); ++i) {
        // The count starts at 0 and grows by one per piece, so a piece's index here is also the
        // count at the time it was chosen.
        const int countWhenChosen = static_cast<int>(i);
        const TunnelSegment& s = built[i];
        if (i > 0 && built[i - 1].kind == PieceKind::Straight) {
            EXPECT_NE(s.kind, PieceKind::Straight) << "two straights in a row at piece " << i;
        }
        // The tenth piece built is the boss room. It holds neither coins nor a gem, so the loop
        // moves on before the rules for ordinary pieces, which would reject it.
        if (countWhenChosen == 9) {
            EXPECT_EQ(s.kind, PieceKind::BossRoom);
            EXPECT_TRUE(s.coins.empty());
            EXPECT_EQ(s.gem, 0u);
            continue;
        }
        EXPECT_NE(s.kind, PieceKind::BossRoom) << "piece " << i;
        // Corners are required for pieces 41 to 49, while the coin rule below already starts at
        // 40; piece 40 has bonus coins but may be of another kind.
        if (countWhenChosen > 40 && countWhenChosen < 50) {
            EXPECT_TRUE(IsCorner(s.kind)) << "piece " << i;
        }
        // Pieces built while the iron texture is current: only coins, always 13.
        const bool bonus = countWhenChosen >= 40 && countWhenChosen < 50;
        if (bonus) {
            EXPECT_EQ(s.coins.size(), 13u) << "bonus piece " << i;
            EXPECT_EQ(s.gem, 0u);
        } else {
            // A piece holds either a gem and no coins, or no gem and 4 to 8 coins.
            EXPECT_TRUE(s.gem ? s.coins.empty() : s.coins.size() >= 4 && s.coins.size() <= 8)
                << "piece " << i;
        }
        // Piece 0 has no predecessor in the list, so it is compared with itself and passes.
        EXPECT_EQ(Distance(s.start, i ? built[i - 1].end : s.start), 0.0f) << "piece " << i;
    }
    EXPECT_EQ(game.tunnel.segmentCount, 150);
}

// Each stage comes in two steps: the texture changes at a count of 10, 40 or 50, and the
// announcement, with its speed or music, follows three pieces later at 13, 43 or 53. The batches
// built here stop at those counts in turn.
TEST_F(Tunnel, StagesChangeTextureThenAnnounceAndSpeedUp) {
    Game& g = game;
    BuildPieces(g, 10);
    EXPECT_EQ(g.tunnel.currentTexture, g.tunnel.textures.concrete2);
    EXPECT_EQ(g.ship.baseSpeed, 1.5f) << "the speed-up waits for the announcement";
    BuildPieces(g, 3);
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 2");
    EXPECT_EQ(GetTextColorAlpha(g.hud.stageText), 255);
    EXPECT_FLOAT_EQ(g.ship.baseSpeed, 1.65f);
    // This test never clicks to start a run, so it starts the main music itself; the checks below
    // need it playing to see when it gives way.
    PlayMusicOGG(Music().main, 1);
    BuildPieces(g, 27);
    EXPECT_EQ(g.tunnel.segmentCount, 40);
    EXPECT_TRUE(InBonusRound(g.tunnel));
    EXPECT_EQ(GetMusicPlayingOGG(Music().main), 1) << "the music changes with the announcement";
    BuildPieces(g, 3);
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 5 - BONUS ROUND!");
    EXPECT_EQ(GetTextColorRed(g.hud.stageText), 255);
    EXPECT_EQ(GetTextColorGreen(g.hud.stageText), 255);
    EXPECT_EQ(GetMusicPlayingOGG(Music().bonus), 1);
    EXPECT_EQ(GetMusicPlayingOGG(Music().main), 0);
    BuildPieces(g, 7);
    EXPECT_FALSE(InBonusRound(g.tunnel));
    EXPECT_EQ(GetMusicPlayingOGG(Music().bonus), 1) << "until the stage 6 announcement";
    BuildPieces(g, 3);
    EXPECT_EQ(GetMusicPlayingOGG(Music().main), 1);
    EXPECT_EQ(GetMusicPlayingOGG(Music().bonus), 0);
    StopAllMusic();
}

using TunnelOf7 = SeededGame<7>;

TEST_F(TunnelOf7, ARecycledPieceTakesEverythingItHeldAndNoOtherPiecesLight) {
    Game& g = game;
    // Pieces until one with a gem is second in the chain.
    for (int i = 0; i < 200 && g.tunnel.segments[1].gem == 0; ++i)
        ExtendTunnel(g);
    ASSERT_NE(g.tunnel.segments[1].gem, 0u) << "no gem in 200 pieces";
    const uint32_t light = static_cast<uint32_t>(g.tunnel.segments[1].lightId);
    ASSERT_EQ(GetPointLightExists(light), 1);

    // The oldest piece got a mine's health bar and a dropped item from its hazards.
    TunnelSegment& oldest = g.tunnel.segments[0];
    // Hazards are kept in a list beside the segments, and entry 0 belongs to the oldest piece, so
    // both have to move on together when a piece is recycled.
    PieceHazards& oldestHazards = g.hazards.pieces[0];
    oldestHazards.mineHealthBar = CreateSprite(0);
    oldestHazards.drop = CloneObject(g.templates.heart);
    // The ids are copied out now, because the extension below removes the oldest piece and the two
    // references must not be used after it.
    const uint32_t bar = oldestHazards.mineHealthBar, drop = oldestHazards.drop, pipe = oldest.pipe,
                   plate = oldest.exitBlocker;
    const std::vector<uint32_t> coins = oldest.coins;
    const int lightsBefore = PointLights().Count();
    // The search stopped at the first gem to reach second place, so the piece ahead of it has
    // none. The light checks below rely on that.
    ASSERT_EQ(oldest.gem, 0u);

    ExtendTunnel(g);
    EXPECT_EQ(GetObjectExists(pipe), 0);
    EXPECT_EQ(GetObjectExists(plate), 0);
    for (uint32_t coin : coins)
        EXPECT_EQ(GetObjectExists(coin), 0);
    EXPECT_EQ(GetSpriteExists(bar), 0);
    EXPECT_EQ(GetObjectExists(drop), 0);
    EXPECT_EQ(GetPointLightExists(light), 1) << "the newer gem's light stays";
    // At least as many, not equally many, because the newly added piece may bring a gem light of
    // its own.
    EXPECT_GE(PointLights().Count(), lightsBefore) << "a piece without a gem deletes no light";

    // The gem piece goes next, and its light with it.
    ExtendTunnel(g);
    // After the first extension the gem piece was the oldest, so the second one recycled it.
    EXPECT_EQ(GetPointLightExists(light), 0);
}

using TunnelOf11 = SeededGame<11>;

TEST_F(TunnelOf11, ARestartDeletesTheGemLightsAndCountsThemFromOneAgain) {
    Game& g = game;
    // A set, since a piece stays in the chain over several extensions and its light is met more
    // than once.
    std::set<uint32_t> lights;
    for (int i = 0; i < 60; ++i) {
        ExtendTunnel(g);
        for (const TunnelSegment& s : g.tunnel.segments)
            if (s.lightId) lights.insert(static_cast<uint32_t>(s.lightId));
    }
    // Proves that gem lights were made at all; with none, the checks after the clearing would pass
    // without testing anything.
    ASSERT_GT(g.tunnel.lightCounter, 1);
    ClearTunnel(g);
    for (uint32_t light : lights)
        EXPECT_EQ(GetPointLightExists(light), 0) << light;
    // The total also catches a light that the set above did not record.
    EXPECT_EQ(PointLights().Count(), 0);
    EXPECT_EQ(g.tunnel.lightCounter, 1);
}

} // namespace
} // namespace zindral::test

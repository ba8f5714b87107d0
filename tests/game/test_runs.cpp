// Whole runs: a recorded run replayed from its file gives the same run, the autopilot flies
// into stage 3 unhurt by death, restarts after real runs and from the title leave nothing
// behind, and the screenshots of the tunnel's moments for review.
#include <gtest/gtest.h>

#include <vector>

#include "Boss.h"
#include "GameOnOwnDisplay.h"
#include "SessionReplay.h"
#include "SoundBank.h"
#include "Stages.h"
#include "TunnelRun.h"
#include "core/FrameState.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include "tween/TweenRunner.h"
#include <orbix/Orbix.h>

#include "support/SanitizerRuntime.h"
#ifndef ORBIX_ASAN
#include <malloc.h>
#endif

namespace zindral::test {
namespace {

using namespace orbix;

constexpr int kEscape = 27, kKeyD = 68;
constexpr unsigned kRestartSeed = 20261216;

size_t HeapInUse() {
#ifdef ORBIX_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct RunSummary {
    int score, segmentCount, popups;
    float health, x, y, z;
    bool operator==(const RunSummary&) const = default;
};

RunSummary Summarise(const Game& g) {
    return {g.hud.score,
            g.tunnel.segmentCount,
            static_cast<int>(g.hud.scorePopups.size()),
            g.ship.health,
            GetObjectX(g.ship.sphere),
            GetObjectY(g.ship.sphere),
            GetObjectZ(g.ship.sphere)};
}

std::ostream& operator<<(std::ostream& out, const RunSummary& s) {
    return out << "score " << s.score << ", segments " << s.segmentCount << ", health " << s.health << " at ("
               << s.x << ", " << s.y << ", " << s.z << ")";
}

// Puts the ship at the start of a chain piece, heading along it.
void PlaceShipAt(uint32_t ship, const TunnelSegment& piece) {
    SetObjectRotation(ship, 0, 0, 0);
    SetObjectPosition(ship, piece.start.x, piece.start.y, piece.start.z);
    const PiecePlacement heading = ExitBlockerPlacement(piece.directionIn);
    for (int i = 0; i < heading.turnCount; ++i) {
        const Turn& t = heading.turns[static_cast<size_t>(i)];
        if (t.axis == 'X') RotateObjectLocalX(ship, t.degrees);
        if (t.axis == 'Y') RotateObjectLocalY(ship, t.degrees);
    }
    MoveObjectLocalZ(ship, 20);
}

using Runs = GameOnOwnDisplay<1920, 1080>;

using RecordedRun = SeededGame<424242>;

TEST_F(RecordedRun, ARecordedRunReplaysFromItsFileToTheSameRunTwice) {
    ShrinkWindow();
    StartRecording();
    Click(300, 500);
    for (int i = 0; i < 600; ++i)
        PilotFrame();
    const RunSummary recorded = Summarise(game);
    const InputRecording recording = StopRecording();
    ASSERT_GE(recorded.segmentCount, 2) << "the run ended at the frame cap before its second piece";
    const auto file = root / "run.zin";
    ASSERT_TRUE(recording.Save(file));

    std::vector<RunSummary> replays;
    for (int replay = 0; replay < 2; ++replay) {
        const auto loaded = InputRecording::Load(file);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->seed, 424242u);
        ASSERT_EQ(loaded->frames.size(), recording.frames.size());
        StartGame(loaded->seed);
        ShrinkWindow();
        Replay(*loaded);
        replays.push_back(Summarise(game));
    }
    EXPECT_EQ(replays[0], replays[1]) << "the same file flies the same run";
    // The live run, steered between frames, ends within a few units of its replays.
    EXPECT_EQ(replays[0].segmentCount, recorded.segmentCount);
    EXPECT_EQ(replays[0].health, recorded.health);
    EXPECT_NEAR(replays[0].x, recorded.x, 10.0f);
    EXPECT_NEAR(replays[0].y, recorded.y, 10.0f);
    EXPECT_NEAR(replays[0].z, recorded.z, 10.0f);
}

// Where every enemy is: they move by tweens, which step by the frame time.
std::vector<float> EnemyPlaces(const Game& g) {
    std::vector<float> places;
    for (const PieceHazards& piece : g.hazards.pieces)
        if (piece.enemy && GetObjectExists(piece.enemy))
            places.insert(places.end(),
                          {GetObjectX(piece.enemy), GetObjectY(piece.enemy), GetObjectZ(piece.enemy)});
    return places;
}

// The program's own recording (`zindral --record`) holds each frame's input and timing, so its
// replay flies the same session exactly, frame for frame, however unevenly the live frames came
// and whatever pace the replay runs at; a restart in the session takes its recorded seed.
TEST_F(RecordedRun, TheProgramsRecordingReplaysTheWholeSessionExactly) {
    constexpr int kFirstRunFrames = 600, kSecondRunFrames = 120;
    constexpr unsigned kSecondSeed = 777;
    ShrinkWindow();
    const std::string file = (root / "session.replay").string();
    ReplayWriter writer;
    ASSERT_EQ(writer.Open(file, false, false), "");
    SetLoop([&writer](Game& g) { return RecordingLoop(g, writer); });
    Click(300, 500);
    // Uneven frames; the replay runs at the harness's steady pace.
    FlyUnevenFramesWithPause(kFirstRunFrames);
    const RunSummary firstRun = Summarise(game);
    const std::vector<float> firstRunEnemies = EnemyPlaces(game);
    ASSERT_GE(firstRun.segmentCount, 2) << "the run ended at the frame cap before its second piece";
    // RESTART from the pause menu; the next tunnel is built from another seed.
    game.session.seedOverride = kSecondSeed;
    PressKey(kEscape);
    Click(975, 340);
    ASSERT_EQ(game.session.runSeed, kSecondSeed);
    Click(300, 500);
    for (int i = 0; i < kSecondRunFrames; ++i)
        PilotFrame();
    const RunSummary secondRun = Summarise(game);
    SetLoop(nullptr);

    const LoadedReplay loaded = LoadReplay(file);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    ReplayPlayer player(*loaded.replay);
    StartGame(loaded.replay->frames.front().seed);
    player.Prepare(game);
    ShrinkWindow();
    int replayed = 0, over = 0;
    SetLoop([&](Game& g) {
        over = player.Loop(g);
        replayed += over ? 0 : 1;
        return over;
    });
    // The first run's frames: the click, the flight with its pause, RESUME's click.
    Frames(2 + kFirstRunFrames + 4);
    EXPECT_EQ(Summarise(game), firstRun);
    EXPECT_EQ(EnemyPlaces(game), firstRunEnemies) << "the enemies' tweens stepped by other frame times";
    while (!over && replayed <= static_cast<int>(loaded.replay->frames.size()))
        Frame();
    EXPECT_EQ(replayed, static_cast<int>(loaded.replay->frames.size()));
    EXPECT_EQ(game.session.runSeed, kSecondSeed);
    EXPECT_EQ(Summarise(game), secondRun);
}

// It passes the mines, enemies and spinning blockers on the centre line on its own; the boss
// round needs the disruptor cycle, so there the key that ends the boss (kept as a test aid) does.
using AutopilotRun = SeededGame<99>;

TEST_F(AutopilotRun, TheAutopilotFliesIntoStageThreeAlive) {
    ShrinkWindow();
    game.session.autopilot = true;
    Click(300, 500);
    Game& g = game;
    int frames = 0;
    while (g.tunnel.segmentCount < 23 && g.ship.health > 0 && frames++ < 12000) {
        if (BossExists(g.boss)) PressKey(kKeyD);
        Frame();
    }
    EXPECT_GE(g.tunnel.segmentCount, 23) << "after " << frames << " frames";
    EXPECT_GT(g.ship.health, 0.0f);
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 3");
    EXPECT_FLOAT_EQ(g.ship.baseSpeed, 1.8f);
}

// What one title screen holds in every table the game fills.
struct TableCounts {
    int objects, lights, emitters, tweens, sprites, texts, images, sounds;
    bool operator==(const TableCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TableCounts& c) {
    return out << "objects " << c.objects << ", lights " << c.lights << ", emitters " << c.emitters
               << ", tweens " << c.tweens << ", sprites " << c.sprites << ", texts " << c.texts << ", images "
               << c.images << ", sounds " << c.sounds;
}

int LoadedSounds() {
    int count = 0;
    for (uint32_t id = 1; id < 300; ++id)
        count += GetSoundExists(id);
    return count;
}

TableCounts Count() {
    return {Objects().Count(), PointLights().Count(), Emitters3D().Count(), Tweens().Count(),
            Sprites().Count(), Texts().Count(),       Images().Count(),     LoadedSounds()};
}

// One seed for every run: the title's tunnel, with its gems, enemies and their bars, is then the
// same after each restart, however long the restarts take.
using Restarts = SeededGame<kRestartSeed>;

// Restarts from the pause menu, alternately after a real run and straight from the title.
TEST_F(Restarts, TwentyRestartsLeaveNothingBehindAndEverySoundLoadedAndPlayable) {
    Game& g = game;
    auto runAndRestart = [&](bool flyFirst) {
        // Without the autopilot the title waits for a click.
        g.session.autopilot = flyFirst;
        ShrinkWindow();
        if (flyFirst) {
            Click(300, 500);
            // Far enough to recycle pieces and collect what lies on the centre line.
            for (int i = 0; i < 400 && g.tunnel.segmentCount < 2; ++i)
                Frame();
        }
        PressKey(kEscape);
        Click(975, 340);
        ASSERT_EQ(g.session.state, kReady);
    };
    // The heap settles only after the second run: pools and caches grow to what a run needs
    // (about 6 MB more than the first run used), then stay.
    runAndRestart(true);
    runAndRestart(true);
    const TableCounts counts = Count();
    const size_t heap = HeapInUse();
    for (int run = 0; run < 20; ++run)
        runAndRestart(run % 2 == 0);
    // Every restart builds the same title from the same seed, so the tables match exactly.
    const TableCounts after = Count();
    EXPECT_EQ(after, counts) << "after the second restart " << counts << ", after 22 " << after;
    EXPECT_LT(HeapInUse(), heap + 4 * 1024 * 1024) << "the heap grows with restarts";
    for (const char* file : GameSoundFiles()) {
        const uint32_t id = GameSoundId(file);
        ASSERT_NE(id, 0u) << file;
        EXPECT_EQ(GetSoundExists(id), 1) << file;
        EXPECT_NE(PlaySound(id), 0u) << file;
    }
    // The sound table still has room for more.
    EXPECT_NE(LoadSound("sounds/pause-sound.wav"), 0u);
}

TEST_F(Runs, ScreenshotsOfTheTunnelsMoments) {
    Game& g = game;
    Click(300, 500);
    Frames(40);
    PixelBuffer stage1 = CaptureFrame();
    SaveScreenshot(stage1, "tunnel-stage1.png");
    // The tunnel itself fills the middle of the screen: lit walls, not the black backdrop.
    int lit = 0;
    for (float x = 660; x < 1260; x += 20)
        for (float y = 240; y < 840; y += 20)
            lit += PixelAt(stage1, x, y)[0] + PixelAt(stage1, x, y)[1] > 60;
    EXPECT_GT(lit, 100);

    while (g.tunnel.segmentCount < 13)
        ExtendTunnel(g);
    PlaceShipAt(g.ship.sphere, g.tunnel.segments[1]);
    Frame();
    SaveScreenshot(CaptureFrame(), "tunnel-stage2-announced.png");
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 2");

    while (g.tunnel.segmentCount < 43)
        ExtendTunnel(g);
    ASSERT_TRUE(InBonusRound(g.tunnel));
    PlaceShipAt(g.ship.sphere, g.tunnel.segments[1]);
    Frame();
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 5 - BONUS ROUND!");
    EXPECT_LE(GetTextTotalWidth(g.hud.stageText), 1920.0f) << "the announcement fits the screen";
    SaveScreenshot(CaptureFrame(), "tunnel-bonus-round.png");
    StopAllMusic();
}

} // namespace
} // namespace zindral::test

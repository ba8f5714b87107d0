// The best run: a live run that sets a new high score is stored with its recording beside the
// score; the title's WATCH BEST RUN plays it back exactly, whatever the viewer does meanwhile,
// and returns to the title; a damaged or stale recording is named in one line and not offered;
// and the score and the recording stay a matching pair when a save fails.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameOnOwnDisplay.h"
#include "HighScore.h"
#include "core/FrameState.h"
#include "support/FileBytes.h"
#include "support/WriteLimit.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace orbix;

constexpr int kEscape = 27, kKeyR = 'R', kKeyW = 'W', kSpace = 32;
constexpr int kStoredScore = 100;

// Where the run got to: its score and progress, the ship, the tunnel built ahead (each piece's
// kind follows from the last) and the cannons (which one fires next, and when).
struct RunSummary {
    int score, segmentCount;
    float health, x, y, z;
    std::vector<float> tunnelEnd;
    float fireTimer;
    bool rightCannonNext;
    bool operator==(const RunSummary&) const = default;
};

RunSummary Summarise(const Game& g) {
    const Point3 end = g.tunnel.segments.back().end;
    return {g.hud.score,
            g.tunnel.segmentCount,
            g.ship.health,
            GetObjectX(g.ship.sphere),
            GetObjectY(g.ship.sphere),
            GetObjectZ(g.ship.sphere),
            {end.x, end.y, end.z},
            g.weapons.fireTimer,
            g.weapons.alternateCannon};
}

std::ostream& operator<<(std::ostream& out, const RunSummary& s) {
    return out << "score " << s.score << ", segments " << s.segmentCount << ", health " << s.health << " at ("
               << s.x << ", " << s.y << ", " << s.z << "), tunnel to (" << s.tunnelEnd[0] << ", "
               << s.tunnelEnd[1] << ", " << s.tunnelEnd[2] << "), fire timer " << s.fireTimer
               << (s.rightCannonNext ? ", right" : ", left") << " cannon next";
}

// The lines the game itself wrote on standard error.
std::vector<std::string> GameLines(const std::string& errors) {
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("zindral: ")) lines.push_back(line);
    return lines;
}

// Root may write anywhere; for the object's lifetime this thread, where the game saves, meets a
// folder's permissions as anyone else would (nothing to give up for other users).
class WithoutPowerOverPermissions {
  public:
    WithoutPowerOverPermissions() {
        header_ = {.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[0].effective &= ~(1u << capability);
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutPowerOverPermissions() { syscall(SYS_capset, &header_, saved_); }
    WithoutPowerOverPermissions(const WithoutPowerOverPermissions&) = delete;
    WithoutPowerOverPermissions& operator=(const WithoutPowerOverPermissions&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2] = {};
};

class BestRun : public SeededGame<424242> {
  protected:
    int StoredHighScore() const override { return kStoredScore; }

    // A run from the title, flown with the mouse and keys a player would use, ended with RESTART
    // from the pause menu: its score is stored and the title comes back.
    void FlyAndRestart(int frames) {
        Click(300, 500);
        ASSERT_EQ(game.session.state, kPlaying);
        for (int i = 0; i < frames; ++i)
            PilotFrame();
        RestartFromThePauseMenu();
    }
    // A short run whose score is set to `score` before its RESTART: enough for the storing rules,
    // which look only at the score.
    void RunScoringAndRestart(int score) {
        Click(300, 500);
        ASSERT_EQ(game.session.state, kPlaying);
        Frames(20);
        game.hud.score = score;
        RestartFromThePauseMenu();
    }
    void RestartFromThePauseMenu() {
        PressKey(kEscape);
        Click(975, 340);
        ASSERT_EQ(game.session.state, kReady);
    }
    static zindral::Replay StoredRun() {
        const LoadedReplay loaded = LoadReplay(BestRunPath());
        EXPECT_TRUE(loaded.replay) << loaded.error;
        return loaded.replay.value_or(zindral::Replay{});
    }
    static uint32_t Entry() { return game.bestRun.entryText; }
    void ClickEntry() {
        const uint32_t entry = Entry();
        ASSERT_NE(entry, 0u) << "the title offers no WATCH BEST RUN";
        Click(GetTextX(entry), GetTextY(entry) + GetTextTotalHeight(entry) / 2);
    }
    // Frames until every recorded frame has been played, `beforeEach` before each; the watch
    // still shows the last one.
    void WatchToTheLastFrame(const std::function<void()>& beforeEach = [] {}) {
        for (int frames = 0; Watching(game) && !game.bestRun.player->Over() && frames < 100000; ++frames) {
            beforeEach();
            Frame();
        }
        ASSERT_TRUE(Watching(game)) << "the watch ended before its recording did";
    }
};

// Everything outside the recording differs between the live run and its watch: the title's idle
// time and tunnel, the invert setting, what an earlier run left, the frame times, and the
// viewer's mouse and keys during the watch. The run replays all the same; the watch stores
// nothing.
TEST_F(BestRun, ARecordRunIsStoredWithARecordingThatReplaysToTheSameRun) {
    constexpr int kFlightFrames = 600;
    ShrinkWindow();
    // The harness's pilot holds fire all the time, so pellets fly throughout.
    game.session.autopilotFiresAlways = true;
    Click(1400 + GetSpriteWidth(game.hud.invertUncheckedSprite) / 2, 930); // INVERT MOUSE
    ASSERT_TRUE(game.settings.invertMouse);
    Frames(37);
    Click(300, 500);
    // Uneven frames; the watch runs at the harness's pace.
    FlyUnevenFramesWithPause(kFlightFrames);
    // The frame that opens the pause menu still flies; the menu's own frames do not.
    PressKey(kEscape);
    const RunSummary flown = Summarise(game);
    ASSERT_GE(flown.segmentCount, 1) << "the tunnel was never extended";
    // The title after the run is built from another tunnel.
    game.session.seedOverride = 777;
    Click(975, 340); // RESTART
    ASSERT_EQ(game.session.state, kReady);
    const int record = ReadHighScore();
    ASSERT_GT(record, kStoredScore);
    const zindral::Replay stored = StoredRun();
    EXPECT_EQ(stored.score, record);
    EXPECT_TRUE(stored.invertMouse);
    EXPECT_EQ(stored.frames.front().seed, 424242u);
    EXPECT_TRUE(game.runRecording.replay.frames.empty()) << "stored, then dropped from memory";
    const ::test::Bytes storedBytes = ::test::ReadFileBytes(BestRunPath());

    Click(1400 + GetSpriteWidth(game.hud.invertCheckedSprite) / 2, 930);
    ASSERT_FALSE(game.settings.invertMouse);
    Frames(5);
    // What a viewer's own run may leave behind: the next pellet's cannon and time, and a last
    // piece that was straight, which changes how the next tunnel is chosen.
    game.weapons.alternateCannon = !game.weapons.alternateCannon;
    game.weapons.fireTimer = 0.55f;
    game.tunnel.lastWasStraight = !game.tunnel.lastWasStraight;
    PressKey(kKeyR);
    ASSERT_TRUE(Watching(game));
    EXPECT_EQ(game.session.runSeed, 424242u) << "the watch flies the recorded tunnel";
    HoldKey(kKeyW, true);
    HoldKey(kSpace, true);
    WatchToTheLastFrame([this] { MoveMouse(40, -25); });
    HoldKey(kKeyW, false);
    HoldKey(kSpace, false);
    RunSummary expected = flown;
    expected.score = record;
    EXPECT_EQ(Summarise(game), expected);

    Frame();
    EXPECT_FALSE(Watching(game));
    EXPECT_EQ(game.session.state, kReady);
    EXPECT_FALSE(game.session.replaying);
    EXPECT_FALSE(game.settings.invertMouse) << "the viewer's setting is given back";
    EXPECT_EQ(game.session.runSeed, 777u) << "the viewer's title is built as before";
    EXPECT_NE(Entry(), 0u);
    EXPECT_EQ(ReadHighScore(), record);
    EXPECT_EQ(::test::ReadFileBytes(BestRunPath()), storedBytes) << "a watch stores nothing";
}

bool IsBright(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

TEST_F(BestRun, WatchBestRunIsOfferedOnlyWithARecordingAndReturnsToTheTitleAtItsEndOrOnEscape) {
    ASSERT_EQ(Entry(), 0u) << "no best run stored yet";
    const int emptyRow = CountPixels(CaptureFrame(), 560, 930, 1360, 1030, IsBright);
    PressKey(kKeyR);
    EXPECT_FALSE(Watching(game)) << "R does nothing without a best run";
    EXPECT_EQ(game.session.state, kReady);

    RunScoringAndRestart(500);
    ASSERT_NE(Entry(), 0u);
    EXPECT_EQ(GetTextString(Entry()), "WATCH BEST RUN");
    const PixelBuffer title = CaptureFrame();
    SaveScreenshot(title, "title-watch-best-run.png");
    EXPECT_GT(CountPixels(title, 560, 930, 1360, 1030, IsBright) - emptyRow, 2000) << "the entry shows";

    // Chosen with the mouse, left with Escape, which does not open the pause menu.
    ClickEntry();
    ASSERT_TRUE(Watching(game));
    Frames(10);
    EXPECT_EQ(game.session.state, kPlaying) << "the recorded run is under way";
    EXPECT_EQ(GetTextExists(game.hud.highScoreText), 0);
    PressKey(kEscape);
    EXPECT_FALSE(Watching(game));
    EXPECT_EQ(game.session.state, kReady);
    EXPECT_EQ(GetSpriteVisible(game.hud.pauseBoxSprite), 0);
    ASSERT_NE(Entry(), 0u) << "offered again";

    // Chosen with R, played to its end.
    PressKey(kKeyR);
    WatchToTheLastFrame();
    EXPECT_EQ(game.session.state, kGameOver) << "the run's last frame: RESTART pressed";
    Frame();
    EXPECT_FALSE(Watching(game));
    EXPECT_EQ(game.session.state, kReady);
    EXPECT_NE(Entry(), 0u);

    // A run started from the title takes the entry away with the title.
    Click(300, 500);
    EXPECT_EQ(game.session.state, kPlaying);
    EXPECT_EQ(Entry(), 0u);
    EXPECT_FALSE(game.bestRun.offered);
}

TEST_F(BestRun, ALowerRunKeepsTheStoredRecordingAnEqualOneTooAndEachRunIsDroppedFromMemory) {
    FlyAndRestart(600);
    const int record = ReadHighScore();
    ASSERT_GT(record, kStoredScore);
    const ::test::Bytes recording = ::test::ReadFileBytes(BestRunPath());
    ASSERT_FALSE(recording.empty());

    FlyAndRestart(10);
    EXPECT_EQ(ReadHighScore(), record);
    EXPECT_EQ(::test::ReadFileBytes(BestRunPath()), recording) << "a lower run keeps the stored one";
    EXPECT_FALSE(game.runRecording.active);
    EXPECT_EQ(game.runRecording.replay.frames.capacity(), 0u) << "the run's frames are freed";

    RunScoringAndRestart(record);
    EXPECT_EQ(ReadHighScore(), record);
    EXPECT_EQ(::test::ReadFileBytes(BestRunPath()), recording) << "an equal run of another keeps it too";
    EXPECT_EQ(game.runRecording.replay.frames.capacity(), 0u);
    EXPECT_NE(Entry(), 0u);
}

// The record is stored at the end of the frame the run ends in; the game-over screen that
// follows, up to the click that restarts, joins the same run's recording, stored again then.
TEST_F(BestRun, ARunEndedByLosingIsStoredAtOnceAndAgainWithItsGameOverScreen) {
    Click(300, 500);
    Frames(30);
    game.hud.score = 5000;
    game.ship.health = 0;
    Frame();
    ASSERT_EQ(game.session.state, kGameOver);
    EXPECT_EQ(ReadHighScore(), 5000);
    const zindral::Replay atGameOver = StoredRun();
    EXPECT_EQ(atGameOver.score, 5000);
    EXPECT_EQ(atGameOver.frames.size(), game.runRecording.replay.frames.size()) << "up to this frame";
    Frames(256);
    Click(960, 900);
    ASSERT_EQ(game.session.state, kReady);
    // Points still in flight at the end may have landed since.
    const zindral::Replay atRestart = StoredRun();
    EXPECT_EQ(atRestart.score, ReadHighScore());
    EXPECT_GT(atRestart.frames.size(), atGameOver.frames.size() + 255) << "the game-over screen joined it";
}

struct DamagedRecording {
    std::string name, text, problem; // problem: after the file's quoted path; empty: none
};

class DamagedBestRun : public BestRun, public ::testing::WithParamInterface<DamagedRecording> {
  protected:
    int StoredHighScore() const override { return 1234; }
};

// A recording the title cannot offer is named in one line and the title shows no entry; the
// control row is offered without a word.
TEST_P(DamagedBestRun, IsNamedInOneLineAndNotOffered) {
    const DamagedRecording& row = GetParam();
    std::ofstream(BestRunPath(), std::ios::binary) << row.text;
    ::testing::internal::CaptureStderr();
    StartGame(Seed());
    const std::vector<std::string> lines = GameLines(::testing::internal::GetCapturedStderr());
    if (row.problem.empty()) {
        EXPECT_NE(Entry(), 0u);
        EXPECT_EQ(lines, std::vector<std::string>{});
        return;
    }
    EXPECT_EQ(Entry(), 0u);
    EXPECT_EQ(lines, std::vector<std::string>{"zindral: the best run cannot be watched: \"" +
                                              BestRunPath().string() + "\"" + row.problem});
    PressKey(kKeyR);
    EXPECT_FALSE(Watching(game));
    EXPECT_EQ(game.session.state, kReady);
}

const std::string kSettings = "zindral-replay 2\nautopilot 0\ninvert 0\n";
const std::string kRun = kSettings + "score 1234\nseed 5\nframe 0.016 60 300 500 0 0 2\n" +
                         "frame 0.016 60 300 500 1.5 -2 32\nframe 0.016 60 300 500 0 0 0\n";

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedBestRun,
    ::testing::Values(
        DamagedRecording{"Whole", kRun, ""},
        DamagedRecording{"Empty", "",
                         " line 1: not a zindral replay (it must start with \"zindral-replay 2\")"},
        DamagedRecording{"Truncated", kRun.substr(0, kRun.size() - 12), " line 8: a damaged frame"},
        DamagedRecording{"Garbage", std::string("\x7f\x45LF\x02\x01\x01\0\0\xff\xfe", 11) + "\n\x01\x02",
                         " line 1: not a zindral replay (it must start with \"zindral-replay 2\")"},
        DamagedRecording{"WrongVersion", "zindral-replay 7\n" + kRun.substr(kRun.find('\n') + 1),
                         " line 1: a replay version this game cannot read"},
        DamagedRecording{"WithoutScore", kSettings + "seed 5\nframe 0.016 60 300 500 0 0 2\n",
                         ": not the recording of a run's score"},
        DamagedRecording{"WithoutFrames", kSettings + "score 1234\n", ": not the recording of a run's score"},
        DamagedRecording{"OfAnotherScore", kSettings + "score 999\n" + kRun.substr(kSettings.size() + 11),
                         " is the run of a score of 999, not of the high score 1234"}),
    [](const ::testing::TestParamInfo<DamagedRecording>& info) { return info.param.name; });

// The title is built again at every restart; the same damaged file is named only the first time.
TEST_F(BestRun, ADamagedRecordingIsNamedOnceHoweverOftenTheTitleComesBack) {
    std::ofstream(BestRunPath(), std::ios::binary) << "zindral-replay 2\nautopilot 0\ninvert 0\nscore 100\n";
    ::testing::internal::CaptureStderr();
    StartGame(Seed());
    RestartFromThePauseMenu();
    RestartFromThePauseMenu();
    EXPECT_EQ(GameLines(::testing::internal::GetCapturedStderr()).size(), 1u);
    EXPECT_EQ(Entry(), 0u);
}

// A first record leaves a stored pair; a higher run then meets the fault, and the pair on disk
// must still match: the score and the run that made it, or the score with no recording at all.
class BestRunUnderFaults : public BestRun {
  protected:
    void SetUp() override {
        BestRun::SetUp();
        RunScoringAndRestart(500);
        firstRecord = ReadHighScore();
        ASSERT_EQ(firstRecord, 500);
        firstRecording = ::test::ReadFileBytes(BestRunPath());
        ASSERT_FALSE(firstRecording.empty());
        SetErrorCallback([this](const std::string& message) { errors.push_back(message); });
    }
    void TearDown() override { SetErrorCallback(nullptr); }

    // A run above the first, ended by RESTART under the fault.
    template <class Fault> void HigherRunRestartedUnder() {
        Click(300, 500);
        Frames(20);
        game.hud.score = firstRecord + 1000;
        PressKey(kEscape);
        ::testing::internal::CaptureStderr();
        {
            Fault fault;
            Click(975, 340);
        }
        gameLines = GameLines(::testing::internal::GetCapturedStderr());
        ASSERT_EQ(game.session.state, kReady);
    }

    int firstRecord = 0;
    ::test::Bytes firstRecording;
    std::vector<std::string> errors, gameLines;
};

// A full disk past the score's four bytes: the score is stored, the recording is not.
struct RoomForTheScoreOnly : orbix::test::WriteLimit {
    RoomForTheScoreOnly() : WriteLimit(4) {}
};

TEST_F(BestRunUnderFaults, ARecordingThatCannotBeSavedCostsNeitherTheScoreNorTheMatch) {
    HigherRunRestartedUnder<RoomForTheScoreOnly>();
    ASSERT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_EQ(errors[0], "Failed to write file " + BestRunPath().string() + ": File too large");
    EXPECT_EQ(gameLines, std::vector<std::string>{}) << "the engine's line is the one line";
    EXPECT_EQ(ReadHighScore(), firstRecord + 1000);
    EXPECT_FALSE(fs::exists(BestRunPath())) << "the first run's recording no longer matches, so it went";
    EXPECT_EQ(Entry(), 0u);
    PressKey(kKeyR);
    EXPECT_FALSE(Watching(game));
    // The next record saves its recording again.
    RunScoringAndRestart(firstRecord + 2000);
    EXPECT_EQ(StoredRun().score, firstRecord + 2000);
    EXPECT_NE(Entry(), 0u);
}

// The media folder cannot take a new file: neither the score nor the recording changes.
struct ReadOnlyWriteFolder {
    ReadOnlyWriteFolder() { chmod(folder.c_str(), 0555); }
    ~ReadOnlyWriteFolder() { chmod(folder.c_str(), 0755); }
    std::string folder = GetWritePath() + GetFolder();
    WithoutPowerOverPermissions asAnyone;
};

TEST_F(BestRunUnderFaults, AReadOnlyWriteFolderKeepsTheStoredPairWhole) {
    HigherRunRestartedUnder<ReadOnlyWriteFolder>();
    ASSERT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_EQ(errors[0], "Failed to open file for writing zorlhighscore.dat");
    EXPECT_EQ(gameLines, std::vector<std::string>{});
    EXPECT_EQ(ReadHighScore(), firstRecord);
    EXPECT_EQ(::test::ReadFileBytes(BestRunPath()), firstRecording);
    ASSERT_NE(Entry(), 0u) << "the stored pair still matches";
    EXPECT_EQ(game.bestRun.offered->score, firstRecord);
}

} // namespace
} // namespace zindral::test

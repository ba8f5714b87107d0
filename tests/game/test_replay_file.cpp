// The recording's file: what is written reads back exactly, as the session's writer streams it
// and as a whole run is saved with its score; a version 1 file still reads; and a missing,
// foreign or damaged file gives one line naming the file, the line and the fault, never a replay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ReplayFile.h"

namespace zindral::test {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder named by the process id, so test programs running side by side do
// not share files. SetUp makes the folder but not the file at path, which is what the missing-file
// test relies on, and TearDown removes the folder with whatever a test left in it.
class ReplayFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("zindral_replay_file_" + std::to_string(getpid()));
        fs::create_directories(folder);
        path = (folder / "session.replay").string();
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // LoadReplay opens it.
    void WriteText(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    fs::path folder;
    std::string path;
};

// Compares field by field, with exact equality for the floats too, so a failure names the field
// that changed. A field added to FrameInput goes unchecked until it gets a line here.
void ExpectSameInput(const FrameInput& a, const FrameInput& b) {
    EXPECT_EQ(a.frameTime, b.frameTime);
    EXPECT_EQ(a.fps, b.fps);
    EXPECT_EQ(a.lostFocus, b.lostFocus);
    EXPECT_EQ(a.pointerPressed, b.pointerPressed);
    EXPECT_EQ(a.pointerX, b.pointerX);
    EXPECT_EQ(a.pointerY, b.pointerY);
    EXPECT_EQ(a.escapePressed, b.escapePressed);
    EXPECT_EQ(a.invertPressed, b.invertPressed);
    EXPECT_EQ(a.endBossPressed, b.endBossPressed);
    EXPECT_EQ(a.upPressed, b.upPressed);
    EXPECT_EQ(a.downPressed, b.downPressed);
    EXPECT_EQ(a.leftPressed, b.leftPressed);
    EXPECT_EQ(a.rightPressed, b.rightPressed);
    EXPECT_EQ(a.choosePressed, b.choosePressed);
    EXPECT_EQ(a.padBackPressed, b.padBackPressed);
    EXPECT_EQ(a.padStartPressed, b.padStartPressed);
    EXPECT_EQ(a.steering.dx, b.steering.dx);
    EXPECT_EQ(a.steering.dy, b.steering.dy);
    EXPECT_EQ(a.steering.fire, b.steering.fire);
    EXPECT_EQ(a.steering.boost, b.steering.boost);
    EXPECT_EQ(a.steering.brake, b.steering.brake);
    EXPECT_EQ(a.steering.backOff, b.steering.backOff);
}

// Each switch alone, so one swapped in the file shows; floats that need every digit.
TEST_F(ReplayFileTest, WhatIsWrittenReadsBackExactlyWithASeedLineOnlyWhenTheSeedChanges) {
    // Frame 0 carries the floats and frames 1 to 16 turn on one switch each, sixteen in all. A new
    // switch needs a frame of its own, and the two seed tables below must grow with it.
    std::vector<FrameInput> inputs(17);
    inputs[0].frameTime = 0.1f;
    // The nearest float below 60. Written with six significant digits it would read back as 60,
    // and 1919.9999 below as 1920, so a writer that drops digits fails here.
    inputs[0].fps = 59.999996f;
    inputs[0].pointerX = 1919.9999f;
    inputs[0].pointerY = -0.0000001f;
    inputs[1].lostFocus = true;
    inputs[2].pointerPressed = true;
    inputs[3].escapePressed = true;
    inputs[4].invertPressed = true;
    inputs[5].endBossPressed = true;
    inputs[6].steering.dx = -14.663787f;
    // Far too small for fixed notation with a few decimals, which would turn it into 0.
    inputs[6].steering.dy = 1e-30f;
    inputs[6].steering.fire = true;
    inputs[7].steering.boost = true;
    inputs[8].steering.brake = true;
    inputs[9].steering.backOff = true;
    inputs[10].upPressed = true;
    inputs[11].downPressed = true;
    inputs[12].leftPressed = true;
    inputs[13].rightPressed = true;
    inputs[14].choosePressed = true;
    inputs[15].padBackPressed = true;
    inputs[16].padStartPressed = true;
    // Covers a seed that stays, one that changes, the largest 32-bit value, and 42 coming back at
    // frame 9. That return must give a new seed line, so the writer has to compare with the frame
    // before and not with every seed it has seen.
    const unsigned seeds[] = {42, 42, 42, 7,  7,  7,  7,  4294967295u, 4294967295u,
                              42, 42, 42, 42, 42, 42, 42, 42};
    {
        // The inner scope destroys the writer before the file is loaded, so the reader sees a
        // finished recording.
        ReplayWriter writer;
        // Open returns an empty string on success and the error line otherwise.
        ASSERT_EQ(writer.Open(path, true, true), "");
        for (size_t i = 0; i < inputs.size(); ++i)
            writer.Add(seeds[i], inputs[i]);
    }
    const LoadedReplay loaded = LoadReplay(path);
    // Stops the test here on a failed load, because the lines below look inside the replay.
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_TRUE(loaded.replay->autopilot);
    EXPECT_TRUE(loaded.replay->invertMouse);
    EXPECT_FALSE(loaded.replay->score) << "a session has no score";
    ASSERT_EQ(loaded.replay->frames.size(), inputs.size());
    // A loaded frame has seed 0 where the file had no seed line before it. Frames 0 to 2 were
    // written with 42, 42, 42 and come back as 42, 0, 0. Zero is free for this because a seed line
    // of 0 is refused.
    const unsigned newSeeds[] = {42, 0, 0, 7, 0, 0, 0, 4294967295u, 0, 42, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(loaded.replay->frames[i].seed, newSeeds[i]);
        ExpectSameInput(loaded.replay->frames[i].input, inputs[i]);
    }
}

TEST_F(ReplayFileTest, ARecordingWithoutFramesIsAnEmptyReplay) {
    ReplayWriter writer;
    ASSERT_EQ(writer.Open(path, false, false), "");
    // The writer is still open here, so Open itself must have put the settings lines where a
    // reader can see them, without waiting for a frame or for the writer's end.
    const LoadedReplay loaded = LoadReplay(path);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    EXPECT_FALSE(loaded.replay->autopilot);
    EXPECT_FALSE(loaded.replay->invertMouse);
    EXPECT_TRUE(loaded.replay->frames.empty());
}

// A run saved whole through the engine's files, whose lines end in CR LF, with its score; the
// score may be below zero, as a first run's record over a stored -1 is.
TEST_F(ReplayFileTest, AWholeRunWrittenWithCrLfLineEndsReadsBackWithItsScore) {
    for (const int score : {48200, -3}) {
        SCOPED_TRACE("score " + std::to_string(score));
        // The two settings differ on purpose: if the writer or the reader swapped them, both
        // checks below would fail.
        Replay run{.autopilot = false, .invertMouse = true, .score = score, .frames = {}};
        FrameInput flying;
        flying.steering = {
            .dx = 3.25f, .dy = -0.5f, .fire = true, .boost = false, .brake = true, .backOff = false};
        // Seeds follow the same convention as in a loaded replay: the first frame names the run's
        // seed and 0 means it goes on.
        run.frames = {{.seed = 31337, .input = {}}, {.seed = 0, .input = flying}, {.seed = 0, .input = {}}};
        {
            std::ofstream out(path, std::ios::binary);
            // WriteReplay hands over each line without an ending and the callback adds CR LF. The
            // reader has to drop the CR, or the last field of each line would end in a stray
            // character.
            WriteReplay(run, [&out](const std::string& line) { out << line << "\r\n"; });
        }
        const LoadedReplay loaded = LoadReplay(path);
        ASSERT_TRUE(loaded.replay) << loaded.error;
        EXPECT_FALSE(loaded.replay->autopilot);
        EXPECT_TRUE(loaded.replay->invertMouse);
        EXPECT_EQ(loaded.replay->score, score);
        ASSERT_EQ(loaded.replay->frames.size(), 3u);
        EXPECT_EQ(loaded.replay->frames[0].seed, 31337u);
        EXPECT_EQ(loaded.replay->frames[1].seed, 0u) << "one seed line for the run";
        ExpectSameInput(loaded.replay->frames[1].input, flying);
    }
}

TEST_F(ReplayFileTest, AFileThatCannotBeCreatedIsNamed) {
    ReplayWriter writer;
    // The folders on the way do not exist, and Open is expected to report that and not to create
    // them.
    const std::string inMissingFolder = (folder / "no" / "such" / "folder.replay").string();
    EXPECT_EQ(writer.Open(inMissingFolder, false, false),
              "\"" + inMissingFolder + "\": the file cannot be created");
    writer.Add(1, {}); // a writer that never opened writes nothing and does not fail
    EXPECT_FALSE(fs::exists(inMissingFolder));
}

TEST_F(ReplayFileTest, AMissingFileIsNamed) {
    const LoadedReplay loaded = LoadReplay(path);
    EXPECT_FALSE(loaded.replay);
    EXPECT_EQ(loaded.error, "\"" + path + "\": no such file, or it cannot be read");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The error is the part of the message after the quoted path and one space.
struct Damaged {
    std::string name, text, error;
};

// Takes the fixture from one base and GetParam from the other. TestWithParam would not do, as it
// would bring in a second ::testing::Test.
class DamagedReplayFile : public ReplayFileTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedReplayFile, IsRefusedWithTheLineAndTheFault) {
    WriteText(GetParam().text);
    const LoadedReplay loaded = LoadReplay(path);
    EXPECT_FALSE(loaded.replay);
    EXPECT_EQ(loaded.error, "\"" + path + "\" " + GetParam().error);
}

// These strings build on each other and are initialised in the order written, so each must stay
// below the ones it uses. They also fix the line numbers in the table: three settings lines put
// the next line at 4, the seed in kStart puts it at 5, and one kFrame after that at 6.
const std::string kSettings = "zindral-replay 2\nautopilot 0\ninvert 0\n";
const std::string kStart = kSettings + "seed 5\n";
// The fields are frame time, frame rate, pointer x and y, steering dx and dy, and the switches as
// one number.
const std::string kFrame = "frame 0.016 60 960 540 0 0 0\n";
const std::string kNotReplay = "line 1: not a zindral replay (it must start with \"zindral-replay 2\")";
const std::string kBadScore = "a score must be one whole number, on the line after the settings";

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedReplayFile,
    ::testing::Values(
        Damaged{"Empty", "", kNotReplay}, Damaged{"Foreign", "\x89PNG\r\n\x1a\n", kNotReplay},
        Damaged{"WindowMessages", "zindral-input 1\nseed 3\n", kNotReplay},
        Damaged{"NewerVersion", "zindral-replay 3\nautopilot 0\ninvert 0\n",
                "line 1: a replay version this game cannot read"},
        Damaged{"NoAutopilotLine", "zindral-replay 2\n",
                "line 2: expected \"autopilot 0\" or \"autopilot 1\""},
        Damaged{"BadAutopilot", "zindral-replay 2\nautopilot yes\n",
                "line 2: expected \"autopilot 0\" or \"autopilot 1\""},
        // Its steering was recorded before the invert setting: it would fly another course.
        Damaged{"OlderVersion", "zindral-replay 1\nautopilot 0\nseed 5\n" + kFrame,
                "line 1: a replay from an older version of the game, which this version cannot play"},
        Damaged{"NoInvertLine", "zindral-replay 2\nautopilot 0\n" + kFrame,
                "line 3: expected \"invert 0\" or \"invert 1\""},
        Damaged{"BadInvert", "zindral-replay 2\nautopilot 0\ninvert 2\n",
                "line 3: expected \"invert 0\" or \"invert 1\""},
        Damaged{"ScoreNotANumber", kSettings + "score lots\n", "line 4: " + kBadScore},
        Damaged{"ScoreWithTail", kSettings + "score 120 points\n", "line 4: " + kBadScore},
        Damaged{"ScoreAfterTheFrames", kStart + kFrame + "score 120\n", "line 6: " + kBadScore},
        Damaged{"FirstFrameWithoutSeed", kSettings + kFrame, "line 4: the first frame has no seed"},
        Damaged{"ZeroSeed", kSettings + "seed 0\n", "line 4: a seed must be a whole number above 0"},
        Damaged{"NegativeSeed", kSettings + "seed -4\n", "line 4: a seed must be a whole number above 0"},
        Damaged{"HugeSeed", kSettings + "seed 4294967296\n", "line 4: a seed must be a whole number above 0"},
        Damaged{"TruncatedFrame", kStart + kFrame + "frame 0.016 60 96", "line 6: a damaged frame"},
        Damaged{"ExtraField", kStart + "frame 0.016 60 960 540 0 0 0 1\n", "line 5: a damaged frame"},
        Damaged{"TextForNumber", kStart + "frame 0.016 sixty 960 540 0 0 0\n", "line 5: a damaged frame"},
        Damaged{"NumberWithTail", kStart + "frame 0.016 60 960 540px 0 0 0\n", "line 5: a damaged frame"},
        Damaged{"NegativeFrameTime", kStart + "frame -0.016 60 960 540 0 0 0\n", "line 5: a damaged frame"},
        Damaged{"ZeroFrameRate", kStart + "frame 0.016 0 960 540 0 0 0\n", "line 5: a damaged frame"},
        Damaged{"InfiniteSteering", kStart + "frame 0.016 60 960 540 inf 0 0\n", "line 5: a damaged frame"},
        Damaged{"NotANumberPointer", kStart + "frame 0.016 60 nan 540 0 0 0\n", "line 5: a damaged frame"},
        Damaged{"UnknownSwitch", kStart + "frame 0.016 60 960 540 0 0 65536\n", "line 5: a damaged frame"},
        Damaged{"StrangeLine", kStart + kFrame + "\n", "line 6: neither a seed nor a frame"},
        Damaged{"Garbage", kStart + kFrame + "boss 3\n", "line 6: neither a seed nor a frame"}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return info.param.name; });

} // namespace
} // namespace zindral::test

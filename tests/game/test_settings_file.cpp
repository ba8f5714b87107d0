// The settings file through the engine's files, as the game reads and saves it: what is saved
// reads back; a missing file gives the defaults silently; a damaged or unreadable one gives the
// defaults for what is bad, says so in one line on standard error and never touches the high
// score beside it; a failed save is one line and keeps the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighScore.h"
#include "SettingsFile.h"
#include "platform/linux/files/FilePaths.h"
#include "support/WriteLimit.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace orbix;

// Reads the raw bytes, white space included. A file that cannot be opened gives an empty string,
// so a comparison of two such results would pass without proving anything.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Points the engine's folders at a temporary root, collects the engine's error messages in errors,
// and stores a high score whose bytes and inode are noted. Tests then write or save settings, load
// them through Load, and check at the end that the high score was left alone.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zindral_settings_" + std::to_string(getpid()));
        // A run that was killed may have left a folder under the same process id, and an old
        // settings file in it would spoil the missing-file test.
        fs::remove_all(root);
        fs::create_directories(root / "game");
        // Comes before GetWritePath and SaveHighScore, so that both work in the folders built from
        // the temporary root, which is what TearDown removes.
        BuildFoldersFrom((root / "game" / "zindral").string(), root.string());
        SetErrorMode(kErrorReport);
        SetErrorCallback([this](const std::string& message) { errors.push_back(message); });
        path = fs::path(GetWritePath()) / GetFolder() / kSettingsFile;
        SaveHighScore(4321);
        highScore = HighScoreFile();
        highScoreBytes = FileText(highScore);
        // Proves that the high score really lies at this path. With a wrong path FileText would
        // give an empty string now and later, and the comparison would pass.
        ASSERT_EQ(highScoreBytes.size(), 4u);
        highScoreInode = Inode(highScore);
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it is taken away before the fixture is
        // destroyed.
        SetErrorCallback(nullptr);
        fs::remove_all(root);
    }

    static fs::path HighScoreFile() { return fs::path(GetWritePath()) / GetFolder() / "zorlhighscore.dat"; }
    static ino_t Inode(const fs::path& file) {
        // Zeroed first, so a file that has gone gives 0 and not a stray value, which differs from
        // the inode noted in SetUp.
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_ino;
    }
    // Goes around SaveSettings, so a test can put down bytes the game would not write. A stream
    // does not create folders, hence the line that makes them first.
    void WriteFile(const std::string& bytes) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // LoadSettings with what it wrote to standard error.
    Settings Load(std::string& standardError) {
        ::testing::internal::CaptureStderr();
        // The only call between the start and the end of the capture, so standardError holds
        // nothing but what loading printed.
        const Settings settings = LoadSettings();
        standardError = ::testing::internal::GetCapturedStderr();
        return settings;
    }
    // The bytes show a changed score. The inode also shows a file replaced by a new one with the
    // same content, which the bytes would miss.
    void ExpectHighScoreUntouched() const {
        EXPECT_EQ(FileText(highScore), highScoreBytes);
        EXPECT_EQ(Inode(highScore), highScoreInode) << "the high score was written again";
        EXPECT_EQ(ReadHighScore(), 4321);
    }

    fs::path root, path, highScore;
    std::string highScoreBytes;
    ino_t highScoreInode = 0;
    std::vector<std::string> errors;
};

TEST_F(SettingsFileTest, WhatIsSavedReadsBackAsTheSameSettingsWithOneKeyALine) {
    // Every value differs from its default, so a key that is not saved or not read shows up as a
    // difference.
    const Settings changed{.musicVolume = 30,
                           .effectsVolume = 0,
                           .mouseSensitivity = 2.75f,
                           .invertMouse = true,
                           .fullScreen = false,
                           .renderScale = RenderScaleChoice::Auto,
                           .showFrameRate = true};
    // The defaults come last because the text check below expects them. Saving them over the
    // changed settings also shows that a save replaces the file and does not add to it.
    for (const Settings& settings : {changed, Settings{}}) {
        SaveSettings(settings);
        std::string standardError;
        EXPECT_EQ(Load(standardError), settings);
        EXPECT_EQ(standardError, "");
    }
    EXPECT_EQ(FileText(path), "music_volume=100\neffects_volume=100\nmouse_sensitivity=1\ninvert_mouse=off\n"
                              "full_screen=on\nrender_scale=100\nframe_rate_counter=off\n");
    // The message after the check is evaluated only when the check fails, which is when errors has
    // a first entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ExpectHighScoreUntouched();
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsSilently) {
    std::string standardError;
    // SetUp stored a high score but no settings, so there is no file to read.
    EXPECT_EQ(Load(standardError), Settings{});
    EXPECT_EQ(standardError, "");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsFileTest, CommentsBlankLinesSpacesAndWindowsLineEndsAreAllowed) {
    // Mixes CR LF and LF endings, spaces around the key and the value, a leading tab, and a last
    // line without an ending. effects_volume is left out and must keep its default of 100.
    WriteFile("# kept by hand\r\n\r\n  music_volume = 40 \r\nrender_scale=50\r\n\tinvert_mouse=on");
    std::string standardError;
    const Settings read = Load(standardError);
    EXPECT_EQ(standardError, "");
    EXPECT_EQ(read.musicVolume, 40);
    EXPECT_EQ(read.renderScale, RenderScaleChoice::Half);
    EXPECT_TRUE(read.invertMouse);
    EXPECT_EQ(read.effectsVolume, 100);
}

// A failed save reports once (the engine's line for the write that failed), keeps the file the
// last save left, and leaves the game's settings as they were.
TEST_F(SettingsFileTest, AFailedSaveIsOneLineAndKeepsTheOldFile) {
    SaveSettings({.musicVolume = 20});
    const std::string before = FileText(path);
    {
        // Allows no bytes to be written while the inner scope lasts, and the limit is gone before
        // the checks run.
        orbix::test::WriteLimit full(0);
        SaveSettings({.musicVolume = 90});
    }
    // One entry, however many steps of the save were affected. It is an ASSERT because the next
    // line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Failed to write file " + path.string() + ": File too large");
    // The file must still say 20 and not 90. A save that emptied the old file before writing the
    // new text would fail here.
    EXPECT_EQ(FileText(path), before);
    ExpectHighScoreUntouched();
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    Settings expected;
    std::string problems; // what the one line on standard error says between the file and the end
};

class DamagedSettingsFile : public SettingsFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsFile, GivesTheDefaultsForTheBadLinesAndSaysWhichInOneLine) {
    WriteFile(GetParam().bytes);
    std::string standardError;
    const Settings read = Load(standardError);
    EXPECT_EQ(read, GetParam().expected);
    // The whole output is compared, so a second line or an extra word fails. Bad content is
    // reported on standard error alone, and the engine's error list stays empty.
    EXPECT_EQ(standardError, "zindral: settings file \"" + path.string() + "\": " + GetParam().problems +
                                 " (defaults used instead)\n");
    EXPECT_TRUE(errors.empty()) << errors.front();
    ExpectHighScoreUntouched();
}

const std::string kSevenGarbageLines = "a\nb\nc\nd\ne\nf\ng\n";

// Good lines beside bad ones keep their values, as effects_volume=40 does in OutOfRange. TooLarge
// is 16 + 70 * 1024 = 71696 bytes, above the 65536 allowed, and there even the good first line is
// dropped. An unknown key is quoted up to 32 characters, so the one of 36 loses its last four to
// "...". Binary passes its length, 30, because a string built from the literal alone would end at
// the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSettingsFile,
    ::testing::Values(
        DamagedCase{"Garbage", "the quick brown fox\n", {}, "line 1: not a key=value line"},
        DamagedCase{"OutOfRange",
                    "music_volume=150\neffects_volume=40\nmouse_sensitivity=9\nrender_scale=60\n",
                    {.effectsVolume = 40},
                    "line 1: music_volume must be a whole number from 0 to 100; line 3: mouse_sensitivity "
                    "must be a number from 0.25 to 4; line 4: render_scale must be 100, 75, 50 or auto"},
        DamagedCase{"NotANumber",
                    "effects_volume=loud\nmouse_sensitivity=nan\nmusic_volume=7.5\n",
                    {},
                    "line 1: effects_volume must be a whole number from 0 to 100; line 2: mouse_sensitivity "
                    "must be a number from 0.25 to 4; line 3: music_volume must be a whole number from 0 to "
                    "100"},
        DamagedCase{"TruncatedInAKey",
                    "music_volume=70\ninvert_mouse=on\nfull_scr",
                    {.musicVolume = 70, .invertMouse = true},
                    "line 3: not a key=value line"},
        DamagedCase{"TruncatedAfterTheEquals",
                    "music_volume=70\nfull_screen=",
                    {.musicVolume = 70},
                    "line 2: full_screen must be on or off"},
        // A bad later line for a key gives the default, not the earlier good value.
        DamagedCase{"GoodThenBad",
                    "invert_mouse=on\ninvert_mouse=yes\n",
                    {},
                    "line 2: invert_mouse must be on or off"},
        DamagedCase{"UnknownAndLongKeys",
                    "volume=3\nframe_rate_counter=on\nabcdefghijklmnopqrstuvwxyz0123456789=1\n",
                    {.showFrameRate = true},
                    "line 1: unknown setting \"volume\"; line 3: unknown setting "
                    "\"abcdefghijklmnopqrstuvwxyz012345...\""},
        DamagedCase{"Binary",
                    std::string("\x89PNG\r\n\x1a\nmusic_volume=10\n\0\0\x01\x02=", 30),
                    {.musicVolume = 10},
                    "line 1: not text; line 2: not text; line 4: not text"},
        DamagedCase{
            "ManyBadLines",
            kSevenGarbageLines,
            {},
            "line 1: not a key=value line; line 2: not a key=value line; line 3: not a key=value line; "
            "line 4: not a key=value line; line 5: not a key=value line; and 2 more"},
        DamagedCase{"TooLarge",
                    "music_volume=10\n" + std::string(70 * 1024, '#'),
                    {},
                    "not a settings file (larger than 64 KiB, or not a plain file)"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// A folder where the file should be cannot be read as one: the defaults and one line.
TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileGivesTheDefaultsAndOneLine) {
    // Makes a folder with the settings file's own name. Linux lets a folder be opened for reading
    // and fails at the read, so a successful open is not enough to go on.
    fs::create_directories(path);
    std::string standardError;
    EXPECT_EQ(Load(standardError), Settings{});
    EXPECT_EQ(standardError, "zindral: settings file \"" + path.string() +
                                 "\": it cannot be read (defaults used instead)\n");
    ExpectHighScoreUntouched();
}

} // namespace
} // namespace zindral::test

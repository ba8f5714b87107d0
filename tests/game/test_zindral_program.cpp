// The zindral executable's command line as a user meets it: help and version on standard
// output, a bad flag or value refused with the usage on standard error and status 2, and an
// unusable recording file refused in one line, all before any window opens (no display is
// offered); then a framed window of the size asked for, recorded and replayed to its end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ProgramRun.h"
#include "support/TestEnvironment.h"

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Folder(const std::string& name) {
    return (fs::temp_directory_path() / ("zindral_program_" + std::to_string(getpid())) / name).string();
}

struct Invocation {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string output, errors; // "{folder}" stands for the program's working folder
};

class ZindralCommandLine : public ::testing::TestWithParam<Invocation> {
  protected:
    void TearDown() override { fs::remove_all(fs::path(Folder("")).parent_path()); }
};

std::string WithFolder(std::string text, const std::string& folder) {
    for (size_t at; (at = text.find("{folder}")) != std::string::npos;)
        text.replace(at, 8, folder);
    return text;
}

TEST_P(ZindralCommandLine, AnswersWithoutOpeningAWindow) {
    const Invocation& call = GetParam();
    const std::string folder = Folder(call.name);
    fs::create_directories(folder);
    std::ofstream(folder + "/damaged.replay")
        << "zindral-replay 2\nautopilot 0\ninvert 0\nseed 9\nframe 0.01 60\n";
    ProgramRun zindral(ZINDRAL_PATH, call.arguments,
                       {.folder = folder, .withDisplay = false, .environment = {}});
    EXPECT_EQ(zindral.WaitForExit(60s), call.status) << zindral.Errors();
    EXPECT_EQ(zindral.Output(), WithFolder(call.output, folder));
    EXPECT_EQ(zindral.Errors(), WithFolder(call.errors, folder));
}

const std::string kRefused = "\n" + Usage();

INSTANTIATE_TEST_SUITE_P(
    Table, ZindralCommandLine,
    ::testing::Values(
        Invocation{"Help", {"--help"}, 0, Usage(), ""}, Invocation{"ShortHelp", {"-h"}, 0, Usage(), ""},
        Invocation{"Version", {"--version"}, 0, "zindral 1.0.0\n", ""},
        Invocation{"HelpWinsOverWindowFlags", {"--windowed", "--help"}, 0, Usage(), ""},
        Invocation{"UnknownFlag", {"--bogus"}, 2, "", "zindral: unknown argument \"--bogus\"" + kRefused},
        Invocation{"ZeroWidth",
                   {"--size", "0x5"},
                   2,
                   "",
                   "zindral: --size needs WIDTHxHEIGHT, each 16 to 16384 pixels, not \"0x5\"" + kRefused},
        Invocation{"NotASize",
                   {"--size", "abc"},
                   2,
                   "",
                   "zindral: --size needs WIDTHxHEIGHT, each 16 to 16384 pixels, not \"abc\"" + kRefused},
        Invocation{
            "MissingValue", {"--windowed", "--replay"}, 2, "", "zindral: --replay needs a value" + kRefused},
        Invocation{"BadFlagAfterHelp",
                   {"--help", "--bogus"},
                   2,
                   "",
                   "zindral: unknown argument \"--bogus\"" + kRefused},
        // A file named relative to the starting folder is looked for there.
        Invocation{
            "MissingReplay",
            {"--replay", "nothing.replay"},
            1,
            "",
            "zindral: cannot replay \"{folder}/nothing.replay\": no such file, or it cannot be read\n"},
        Invocation{"DamagedReplay",
                   {"--replay", "damaged.replay"},
                   1,
                   "",
                   "zindral: cannot replay \"{folder}/damaged.replay\" line 5: a damaged frame\n"},
        Invocation{"RecordingInAMissingFolder",
                   {"--record", "no/such/folder/session.replay"},
                   1,
                   "",
                   "zindral: cannot record to \"{folder}/no/such/folder/session.replay\": the file cannot be "
                   "created\n"}),
    [](const ::testing::TestParamInfo<Invocation>& info) { return info.param.name; });

int RecordedFrames(const std::string& path) {
    std::ifstream in(path);
    int frames = 0;
    for (std::string line; std::getline(in, line);)
        frames += line.starts_with("frame ") ? 1 : 0;
    return frames;
}

// The window states the engine logged: "size W H fullscreen F", one a line.
std::vector<std::string> WindowStates(const std::string& log) {
    std::vector<std::string> states;
    std::istringstream lines(ReadText(log));
    for (std::string line; std::getline(lines, line);)
        states.push_back(line);
    return states;
}

TEST(ZindralWindow, SizeOpensAFramedWindowOfThatSizeWhoseSessionRecordsAndReplaysToItsEnd) {
    const std::string folder = Folder("window");
    const std::string states = folder + "/states.log", recording = folder + "/session.replay";
    const ProgramSetup setup{
        .folder = folder, .withDisplay = true, .environment = {{"ORBIX_WINDOW_STATE_LOG", states}}};
    {
        ProgramRun zindral(ZINDRAL_PATH,
                           {"--windowed", "--size", "800x600", "--autopilot", "--record", "session.replay"},
                           setup);
        // A recorded frame comes after the start-up, which set the window up.
        ASSERT_TRUE(WaitFor([&] { return RecordedFrames(recording) >= 30; }, 180s)) << zindral.Errors();
        zindral.Terminate();
        EXPECT_EQ(zindral.WaitForExit(60s), 0) << zindral.Errors();
        EXPECT_FALSE(orbix::test::LeakReportReachesOurCode(zindral.Errors())) << zindral.Errors();
    }
    const std::vector<std::string> logged = WindowStates(states);
    ASSERT_FALSE(logged.empty());
    for (const std::string& state : logged)
        EXPECT_EQ(state, "size 800 600 fullscreen 0");

    // The replay plays every recorded frame and then ends by itself.
    fs::remove(states);
    ProgramRun replay(ZINDRAL_PATH, {"--size", "320x180", "--replay", "session.replay"}, setup);
    EXPECT_EQ(replay.WaitForExit(180s), 0) << replay.Errors();
    EXPECT_FALSE(orbix::test::LeakReportReachesOurCode(replay.Errors())) << replay.Errors();
    EXPECT_EQ(WindowStates(states).front(), "size 320 180 fullscreen 0");
    fs::remove_all(fs::path(folder).parent_path());
}

} // namespace
} // namespace zindral::test

// Each example runs for a few frames under the test display, ends with status 0 having found
// every file it loads, and its last frame (saved with --screenshot) shows what it is about.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ExampleCases.h"
#include "ExampleRunner.h"
#include "PrivateDisplay.h"
#include "Screenshot.h"
#include "support/TestEnvironment.h"

namespace orbix::test {
namespace {

// The examples open their windows on a display of their own: of a known size, so each window's
// place on it is known, and with a pointer no other test program moves.
class ExampleDisplay : public ::testing::Environment {
  public:
    void SetUp() override {
        ASSERT_TRUE(zindral::test::StartPrivateDisplay(kDisplayWidth, kDisplayHeight));
        // Fresh write folders: no window position or file left by an earlier run.
        std::filesystem::remove_all(ExampleDataRoot());
        std::filesystem::create_directories(ORBIX_EXAMPLE_SHOTS_DIR);
    }
};
const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new ExampleDisplay);

void ExpectCleanEnd(const Finished& run) {
    EXPECT_TRUE(run.exited) << "did not end within the deadline\n" << run.errors;
    EXPECT_EQ(run.status, 0) << run.errors;
    // A missing media file or a failing command would show here.
    EXPECT_EQ(UnexpectedReports(run.errors), std::vector<std::string>{});
    EXPECT_FALSE(LeakReportReachesOurCode(run.errors)) << run.errors;
}

class ExampleRuns : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleRuns, EndsCleanlyShowingWhatItIsAbout) {
    const ExampleCase& example = GetParam();
    if (example.prepare) example.prepare();
    if (HasFatalFailure()) return;
    // The pictures stay in the build folder (scripts/copy-screenshots puts them in docs/).
    const std::string picture = std::string(ORBIX_EXAMPLE_SHOTS_DIR) + "/" + example.name + ".png";
    std::remove(picture.c_str());
    ExpectCleanEnd(RunExample(example.name,
                              {"--frames", std::to_string(example.frames), "--screenshot", picture},
                              example.whileRunning ? std::function<void()>(example.whileRunning) : nullptr));
    const Screenshot lastFrame(picture);
    ASSERT_EQ(lastFrame.Width(), kWindowWidth) << picture;
    ASSERT_EQ(lastFrame.Height(), kWindowHeight) << picture;
    example.check(lastFrame);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRuns, ::testing::ValuesIn(ExampleCases()),
                         [](const ::testing::TestParamInfo<ExampleCase>& info) { return info.param.name; });

TEST(ExampleCommandLine, ARelativeScreenshotIsWrittenBesideWhereTheProgramStarted) {
    // The engine makes the executable's folder the current one; the name must not follow it.
    const std::string picture = ::testing::TempDir() + "relative-shot.png";
    std::remove(picture.c_str());
    ExpectCleanEnd(RunExample("hello2d", {"--screenshot", "relative-shot.png", "--frames", "2"}));
    EXPECT_EQ(Screenshot(picture).Width(), kWindowWidth);
}

TEST(ExampleCommandLine, AnUnreadableOneEndsWithTheUsageBeforeAnyWindow) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"--frames"},        {"--frames", "0"},    {"--frames", "-3"},
        {"--frames", "12x"}, {"--screenshot", ""}, {"--fast", "1"},
    };
    for (const auto& arguments : commandLines) {
        const Finished run = RunExample("hello2d", arguments);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_NE(run.errors.find("usage: example_hello2d [--frames N] [--screenshot FILE.png]"),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(run.errors.find("Using OpenGL2"), std::string::npos) << "a window was opened";
    }
}

} // namespace
} // namespace orbix::test

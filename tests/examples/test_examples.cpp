// Each example runs for a few frames under the test display and ends with status 0, having
// found every file it loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "support/TestEnvironment.h"

namespace orbix::test {
namespace {

struct Finished {
    bool exited = false;
    int status = -1;
    std::string errors;
};

// Runs the program with "--frames <frames>" from a folder of its own; waits for it with a
// generous deadline (a loaded machine renders slowly) and kills it when that passes.
Finished RunExample(const std::string& name, int frames) {
    const std::string path = std::string(ORBIX_EXAMPLES_DIR) + "/" + name;
    const std::string errorsFile = ::testing::TempDir() + name + ".stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!freopen(errorsFile.c_str(), "w", stderr)) _exit(120);
        if (chdir(::testing::TempDir().c_str()) != 0) _exit(121);
        setenv("XDG_DATA_HOME", (::testing::TempDir() + "examples-data").c_str(), 1);
        setenv("LSAN_OPTIONS", StartedProgramLeakCheckOptions(), 1);
        const std::string count = std::to_string(frames);
        execl(path.c_str(), name.c_str(), "--frames", count.c_str(), static_cast<char*>(nullptr));
        _exit(122);
    }
    Finished result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool reaped = false;
    while (!reaped && std::chrono::steady_clock::now() < deadline) {
        reaped = waitpid(pid, &status, WNOHANG) == pid;
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!reaped) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    }
    if (FILE* f = std::fopen(errorsFile.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) result.errors.append(buffer, n);
        std::fclose(f);
    }
    return result;
}

class ExampleRuns : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleRuns, RunsAFewFramesAndExitsCleanly) {
    const Finished run = RunExample(GetParam(), 30);
    EXPECT_TRUE(run.exited) << "did not end within the deadline\n" << run.errors;
    EXPECT_EQ(run.status, 0) << run.errors;
    // Engine reports are printed as "    > message"; the only one expected is the renderer's
    // choice. A missing media file would show here.
    std::istringstream lines(run.errors);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    > ", 0) == 0) EXPECT_EQ(line, "    > Using OpenGL2");
    EXPECT_FALSE(LeakReportReachesOurCode(run.errors)) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRuns, ::testing::Values("example_hello2d", "example_spinning3d"));

}  // namespace
}  // namespace orbix::test

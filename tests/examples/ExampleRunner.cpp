/*
 * Starts an example program as a child process, waits for it while calling a hook, and gathers how
 * it ended and what it wrote to standard error. The child's error output goes through a file in
 * the test's temporary folder, which is read only once the child has been reaped. The data folder
 * name is shared: the child gets it as XDG_DATA_HOME, and the tests build the expected write
 * folders from it.
 */
#include "ExampleRunner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/TestEnvironment.h"

namespace orbix::test {
namespace {

std::string ReadWholeFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

} // namespace

std::string ExampleDataRoot() {
    return ::testing::TempDir() + "examples-data";
}

std::string ExampleWriteFolder(const std::string& name) {
    return ExampleDataRoot() + "/OrbixApps/My Company/example_" + name + "/";
}

Finished RunExample(const std::string& name, const std::vector<std::string>& arguments,
                    const std::function<void()>& whileWaiting) {
    const std::string program = "example_" + name;
    const std::string path = std::string(ORBIX_EXAMPLES_DIR) + "/" + program;
    const std::string errorsFile = ::testing::TempDir() + program + ".stderr";
    // These pointers refer into `program` and `arguments`, so both must stay alive until execv has
    // copied them.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Failures in the child leave through _exit, so the copied test process runs no exit
        // handlers and flushes no inherited buffers; 120, 121 and 122 tell which step failed.
        if (!freopen(errorsFile.c_str(), "w", stderr)) _exit(120);
        if (chdir(::testing::TempDir().c_str()) != 0) _exit(121);
        setenv("XDG_DATA_HOME", ExampleDataRoot().c_str(), 1);
        setenv("LSAN_OPTIONS", StartedProgramLeakCheckOptions(), 1);
        execv(path.c_str(), argv.data());
        _exit(122);
    }
    Finished result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool reaped = false;
    while (!reaped && std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG waitpid returns 0 while the child still runs, so only its own pid counts as
        // ended.
        reaped = waitpid(pid, &status, WNOHANG) == pid;
        if (reaped) break;
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!reaped) {
        // The blocking wait after the kill collects the child, so no zombie remains; `result`
        // keeps exited false and status -1.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    }
    result.errors = ReadWholeFile(errorsFile);
    return result;
}

std::vector<std::string> UnexpectedReports(const std::string& errors) {
    std::vector<std::string> reports;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    > ", 0) == 0 && line != "    > Using OpenGL2") reports.push_back(line);
    return reports;
}

} // namespace orbix::test

/*
 * Forks and execs a program in its own folder, with its standard streams sent to files there that
 * can be read back later. The parent keeps only the process id and whether the exit was collected;
 * waiting, ending and destruction all go by these two. Waiting polls rather than blocks, so a hung
 * program costs at most the limit.
 */
#include "ProgramRun.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestEnvironment.h"

namespace zindral::test {

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look, so a condition that came true during the final sleep counts, and a zero limit
    // still checks once.
    return condition();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                       const ProgramSetup& setup)
    : folder_(setup.folder) {
    std::filesystem::create_directories(folder_);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    // The parent leaves here, also with -1 from a failed fork, which the other methods' `pid_ > 0`
    // tests take as nothing to signal or wait for.
    if (pid_ != 0) return;
    // Never outlive the test: an orphan would hold ctest's output pipe open.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // First, because the file names below are relative to this folder. _exit skips the exit
    // handlers copied from the test; 120, 121 or 122 shows through WaitForExit which step failed.
    if (chdir(folder_.c_str()) != 0) _exit(120);
    if (!freopen("stdout.txt", "w", stdout) || !freopen("stderr.txt", "w", stderr)) _exit(121);
    setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
    // A sanitizer build checks for leaks at exit; the system libraries' are not ours.
    setenv("LSAN_OPTIONS", orbix::test::StartedProgramLeakCheckOptions(), 1);
    if (!setup.withDisplay) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    // Applied last, so a setup can override any variable set or removed above.
    for (const auto& [name, value] : setup.environment)
        setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(122);
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int ProgramRun::WaitForExit(std::chrono::milliseconds limit) {
    int status = 0;
    if (pid_ <= 0) return -1;
    if (!WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) return -1;
    // The exit is collected, so the system may reuse the id: from here neither Terminate nor the
    // destructor may signal it.
    ended_ = true;
    // A program ended by SIGTERM (15) gives 143, one ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ProgramRun::Terminate() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGTERM);
}

std::string ProgramRun::Output() const {
    return ReadText(folder_ + "/stdout.txt");
}

std::string ProgramRun::Errors() const {
    return ReadText(folder_ + "/stderr.txt");
}

} // namespace zindral::test

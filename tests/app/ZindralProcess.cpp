#include "ZindralProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestEnvironment.h"

namespace orbix::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path ZindralHighScorePath(const fs::path& dataRoot) {
    return dataRoot / "OrbixApps" / "My Company" / "zindral" / "media" / "zorlhighscore.dat";
}

ZindralProcess::ZindralProcess(const fs::path& folder, const ZindralLaunch& launch) : folder_(folder) {
    fs::create_directories(folder);
    int err[2];
    if (pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Never outlive the test: an orphan would hold ctest's output pipe open.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        if (chdir(folder.c_str()) != 0) _exit(120);
        setenv("XDG_DATA_HOME", (launch.dataRoot.empty() ? folder / "data" : launch.dataRoot).c_str(), 1);
        setenv("ORBIX_WINDOW_STATE_LOG", (folder / "states.log").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A sanitizer build of the program checks for leaks at exit; system libraries' are not ours.
        setenv("LSAN_OPTIONS", StartedProgramLeakCheckOptions(), 1);
        // The program runs as a player's would: the test programs' single-threaded rasteriser
        // setting, under which a real-time full-screen program crawls, is not passed on.
        unsetenv("LP_NUM_THREADS");
        if (!launch.display.empty()) setenv("DISPLAY", launch.display.c_str(), 1);
        if (!launch.withDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
        if (launch.beforeStart) launch.beforeStart();
        if (launch.autopilot) {
            execl(ZINDRAL_PATH, "zindral", "--autopilot", static_cast<char*>(nullptr));
        } else {
            execl(ZINDRAL_PATH, "zindral", static_cast<char*>(nullptr));
        }
        _exit(121);
    }
    close(err[1]);
    stderr_ = err[0];
    // Reading what it said must not wait for a program that is still running.
    fcntl(stderr_, F_SETFL, fcntl(stderr_, F_GETFL) | O_NONBLOCK);
}

ZindralProcess::~ZindralProcess() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stderr_ >= 0) close(stderr_);
}

int ZindralProcess::WaitForExit(std::chrono::milliseconds limit) {
    int status = 0;
    const bool ended = WaitFor(
        [&] {
            // A program that says much at exit (a leak report) must not block on a full pipe.
            Errors();
            return waitpid(pid_, &status, WNOHANG) == pid_;
        },
        limit);
    if (!ended) return -1;
    exited_ = true;
    coreDumped_ = WIFSIGNALED(status) && WCOREDUMP(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ZindralProcess::Signal(int signal) const {
    kill(pid_, signal);
}

std::string ZindralProcess::StateLog() const {
    return ReadText(folder_ / "states.log");
}

std::string ZindralProcess::Errors() {
    char buffer[512];
    ssize_t n;
    while ((n = read(stderr_, buffer, sizeof buffer)) > 0)
        errors_.append(buffer, static_cast<size_t>(n));
    return errors_;
}

} // namespace orbix::test

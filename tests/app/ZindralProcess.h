#pragma once
// The real zindral program started by a test in a folder of its own, with its window states
// logged, its standard error kept and the per-user data under that folder.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace orbix::test {

// Polls `condition` until it holds or `limit` passes; whether it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);
std::string ReadText(const std::filesystem::path& path);
// The program's "zorlhighscore.dat" under a per-user data root.
std::filesystem::path ZindralHighScorePath(const std::filesystem::path& dataRoot);

struct ZindralLaunch {
    bool withDisplay = true;
    std::string display;               // empty: the test's own DISPLAY
    std::filesystem::path dataRoot;    // empty: <folder>/data
    bool autopilot = false;            // the ship flies itself from the first frame
    std::function<void()> beforeStart; // runs in the child just before the program starts
};

class ZindralProcess {
  public:
    explicit ZindralProcess(const std::filesystem::path& folder, const ZindralLaunch& launch = {});
    ~ZindralProcess();
    ZindralProcess(const ZindralProcess&) = delete;
    ZindralProcess& operator=(const ZindralProcess&) = delete;

    // Waits for the exit: its status, or 128 + the signal that ended it; -1 when it did not end
    // in time.
    int WaitForExit(std::chrono::milliseconds limit);
    bool DumpedCore() const { return coreDumped_; }
    void Signal(int signal) const;
    std::string StateLog() const;
    // What it has written on standard error so far.
    std::string Errors();
    bool Started() const { return pid_ > 0; }
    long Pid() const { return pid_; }

  private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int stderr_ = -1;
    bool exited_ = false;
    bool coreDumped_ = false;
    std::string errors_;
};

} // namespace orbix::test

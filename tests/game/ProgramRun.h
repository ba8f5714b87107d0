#pragma once
// A program started as a user starts it, from a folder of its own, its standard output and
// error kept in files there; waited for on conditions with generous deadlines.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace zindral::test {

struct ProgramSetup {
    std::string folder; // made if missing; the program's working folder and its data folder's parent
    bool withDisplay = true;
    std::vector<std::pair<std::string, std::string>> environment; // set in the program's environment
};

class ProgramRun {
  public:
    ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
               const ProgramSetup& setup);
    ~ProgramRun(); // kills the program if it still runs
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Its exit status, 128 + the signal when one ended it, -1 when it did not end in time (then
    // it may be waited for again).
    int WaitForExit(std::chrono::milliseconds limit);
    // Asks it to end as the desktop does at logout (SIGTERM).
    void Terminate();
    std::string Output() const;
    std::string Errors() const;

  private:
    std::string folder_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Whether `condition` came true before `limit` passed, checking every 50 ms.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);
std::string ReadText(const std::string& path);

} // namespace zindral::test

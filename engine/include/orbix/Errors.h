#pragma once
// Errors: every failing command reports a message and returns the zero of its type. The
// error mode decides whether a report is only recorded, written to standard error (the mode
// after start-up) or thrown as ReportedError (before start-up).
#include <exception>
#include <functional>
#include <string>

namespace orbix {

enum ErrorMode : int {
    kErrorRecordOnly = 0,
    kErrorReport = 1,  // the mode the engine runs in after InitEngine
    kErrorThrow = 2,   // the mode at process start; reports on other threads do not throw
};

// Thrown by ReportError in error mode 2. Carries the integer 1.
class ReportedError : public std::exception {
  public:
    int Code() const { return 1; }
    const char* what() const noexcept override { return "Orbix reported an error"; }
};

using ReportCallback = std::function<void(const std::string& message)>;

void SetErrorMode(int mode);
int GetErrorMode();
void SetErrorCallback(ReportCallback callback);
void SetMessageCallback(ReportCallback callback);

// Returns whether an error was reported since the last call, and clears the flag.
bool GetErrorOccurred();
std::string GetLastErrorText();

}  // namespace orbix

#pragma once
// Errors: a failing command reports a message and returns the zero of its type (0, 0.0 or
// empty text); it never crashes. The error mode decides whether a report is only recorded,
// also written to standard error (the mode after start-up) or thrown as ReportedError (the
// mode before start-up). Warnings and notices go through the message callback instead and
// never throw.
#include <exception>
#include <functional>
#include <string>

namespace orbix {

// Error modes for SetErrorMode.
enum ErrorMode : int {
    kErrorRecordOnly = 0, // errors are recorded for GetErrorOccurred and GetLastErrorText only
    kErrorReport = 1,     // the mode the engine runs in after it starts
    kErrorThrow = 2,      // the mode at process start; reports on other threads do not throw
};

// Thrown by a report in error mode 2 (on the main thread). Code() gives 1.
class ReportedError : public std::exception {
  public:
    int Code() const { return 1; }
    const char* what() const noexcept override { return "Orbix reported an error"; }
};

// Receives the text of each report.
using ReportCallback = std::function<void(const std::string& message)>;

// Sets the error mode (ErrorMode); any value other than 0 and 1 throws like 2. Starting or
// resetting the engine sets mode 1.
void SetErrorMode(int mode);
// The current error mode.
int GetErrorMode();
// Called with each error's text before it is written out (not in mode 0); an empty function
// removes it.
void SetErrorCallback(ReportCallback callback);
// Called with each warning or notice's text (not in mode 0); an empty function removes it.
void SetMessageCallback(ReportCallback callback);

// Returns whether an error was reported since the last call, and clears the flag.
bool GetErrorOccurred();
// Text of the last error, or of the last warning written out since; empty before any.
std::string GetLastErrorText();

} // namespace orbix

/*
 * Turns errors and messages into stored text, a callback, output through a sink and, for errors, a
 * thrown ReportedError. LogLine formats its text and forwards it to ReportError or ReportMessage,
 * which read the mode, callbacks and sink from one shared state. Setters and getters take the same
 * lock as the reports, so they may run while other threads report.
 */
#include "ErrorReport.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "StringFormat.h"

namespace orbix {
namespace {

void WriteToStandardError(const char* text) {
    std::fputs(text, stderr);
}

struct ReportState {
    // Recursive, because callbacks run with the lock held and may report or change the mode on the
    // same thread; a plain mutex would deadlock there.
    std::recursive_mutex lock;
    int mode = kErrorThrow;
    std::string lastError;
    bool errorOccurred = false;
    ReportCallback errorCallback;
    ReportCallback messageCallback;
    ReportSink sink = WriteToStandardError;
};

ReportState& State() {
    static ReportState state;
    return state;
}

// The process's first thread, the one that runs main(), is the only one whose stack has the
// application frame's guard to catch a thrown report.
bool OnMainThread() {
    return gettid() == getpid();
}

// Needs the lock held: a report goes out in three sink calls, which another thread's report could
// otherwise split.
void WriteReport(ReportState& s, const std::string& message) {
    s.sink("    > ");
    s.sink(message.c_str());
    s.sink("\n");
}

} // namespace

void ReportError(const std::string& message) {
    ReportState& s = State();
    bool shouldThrow = false;
    {
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        s.errorOccurred = true;
        s.lastError = message;
        if (s.mode != kErrorRecordOnly) {
            if (s.errorCallback) s.errorCallback(message);
            WriteReport(s, message);
        }
        // Worked out after the callback, so a mode set by the callback decides the throw.
        shouldThrow = s.mode != kErrorRecordOnly && s.mode != kErrorReport && OnMainThread();
    }
    if (shouldThrow) throw ReportedError();
}

void ReportMessage(const std::string& message) {
    ReportState& s = State();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.mode == kErrorRecordOnly) return;
    if (s.messageCallback) s.messageCallback(message);
    s.lastError = message;
    WriteReport(s, message);
}

void LogLine(char kind, const char* /*sourceFile*/, int /*line*/, const char* format, ...) {
    if (kind != 'E' && kind != 'I' && kind != 'W') return;
    va_list args;
    va_start(args, format);
    std::string message = FormatV(format, args);
    // Must come before ReportError, whose throw would skip it.
    va_end(args);
    if (kind == 'E')
        ReportError(message);
    else
        ReportMessage(message);
}

void SetErrorMode(int mode) {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().mode = mode;
}

int GetErrorMode() {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    return State().mode;
}

void SetErrorCallback(ReportCallback callback) {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().errorCallback = std::move(callback);
}

void SetMessageCallback(ReportCallback callback) {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().messageCallback = std::move(callback);
}

bool GetErrorOccurred() {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    bool occurred = State().errorOccurred;
    // Reading clears the flag, but the last error text stays.
    State().errorOccurred = false;
    return occurred;
}

std::string GetLastErrorText() {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    return State().lastError;
}

void SetReportSink(ReportSink sink) {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    // Null restores standard error, so WriteReport can call the sink without a check.
    State().sink = sink ? sink : WriteToStandardError;
}

} // namespace orbix

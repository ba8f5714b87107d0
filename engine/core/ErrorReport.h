#pragma once
// Every failing command reports through ReportError; warnings and information go through
// ReportMessage. The error mode decides whether a report is recorded, written out or thrown.
// Reports may come from any thread; one lock serialises them, callbacks included. Only the
// main thread (the one running main()) ever throws: a worker thread's report is recorded,
// called back and written out, and the worker goes on. Callers report after releasing their
// own locks, so a callback may call back into the engine.
#include <string>

#include <orbix/Errors.h>

namespace orbix {

void ReportError(const std::string& message);
void ReportMessage(const std::string& message);

// printf-style; kind 'E' reports an error, 'I' or 'W' a message, anything else is dropped.
void LogLine(char kind, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Where reports are written in modes 1 and 2 (standard error by default); tests redirect it.
using ReportSink = void (*)(const char* text);
void SetReportSink(ReportSink sink);

} // namespace orbix

#define ORBIX_LOG_ERROR(...) ::orbix::LogLine('E', __FILE__, __LINE__, __VA_ARGS__)
#define ORBIX_LOG_WARN(...) ::orbix::LogLine('W', __FILE__, __LINE__, __VA_ARGS__)
#define ORBIX_LOG_INFO(...) ::orbix::LogLine('I', __FILE__, __LINE__, __VA_ARGS__)

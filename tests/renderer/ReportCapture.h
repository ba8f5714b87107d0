/*
 * Hooks the engine's error and message callbacks for the lifetime of one object and appends what
 * they deliver to two vectors, in order of arrival.
 */
#pragma once
// Collects every error and message the engine reports during a test.
#include <string>
#include <vector>

#include "core/ErrorReport.h"

namespace orbix::test {

class ReportCapture {
  public:
    ReportCapture() {
        SetErrorMode(kErrorReport);
        SetReportSink([](const char*) {});
        // The callbacks hold this object's address, which is why the destructor clears them and
        // copying is deleted.
        SetErrorCallback([this](const std::string& m) { errors.push_back(m); });
        SetMessageCallback([this](const std::string& m) { messages.push_back(m); });
    }
    ~ReportCapture() {
        SetErrorCallback(nullptr);
        SetMessageCallback(nullptr);
        SetReportSink(nullptr);
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

} // namespace orbix::test

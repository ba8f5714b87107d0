#include "SettingsFile.h"

#include <cstdio>
#include <filesystem>

#include "SavedFile.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

// Far beyond any settings file; a larger file is something else, and is not read into memory.
constexpr int kMaxSettingsBytes = 64 * 1024;
// A message names at most this many bad lines.
constexpr size_t kProblemsNamed = 5;

struct FileText {
    std::string text;
    std::string problem; // why the file could not be read, else empty
};

FileText ReadWholeFile(const std::string& name) {
    const uint32_t file = OpenToRead(name);
    // The engine has named the file and the reason in its report.
    if (!file) return {};
    FileText read;
    const int size = GetFileSize(file);
    if (size < 0 || size > kMaxSettingsBytes) {
        read.problem = "not a settings file (larger than 64 KiB, or not a plain file)";
    } else {
        read.text.resize(static_cast<size_t>(size));
        for (char& byte : read.text)
            byte = static_cast<char>(ReadByte(file));
    }
    CloseFile(file);
    return read;
}

// Where the game writes it: the write folder's copy, which shadows any shipped one.
std::string WrittenPath() {
    return GetWritePath() + GetFolder() + kSettingsFile;
}

void ReportProblems(const std::vector<std::string>& problems) {
    std::string named;
    for (size_t i = 0; i < problems.size() && i < kProblemsNamed; ++i)
        named += (i ? "; " : "") + problems[i];
    if (problems.size() > kProblemsNamed)
        named += "; and " + std::to_string(problems.size() - kProblemsNamed) + " more";
    std::fprintf(stderr, "zindral: settings file \"%s\": %s (defaults used instead)\n", WrittenPath().c_str(),
                 named.c_str());
}

} // namespace

Settings LoadSettings() {
    if (!GetFileExists(kSettingsFile)) {
        // Nothing there is the normal first run; something the engine cannot read (a folder, a
        // file without read permission) is not.
        std::error_code error;
        if (std::filesystem::exists(WrittenPath(), error)) ReportProblems({"it cannot be read"});
        return {};
    }
    const FileText file = ReadWholeFile(kSettingsFile);
    if (!file.problem.empty()) {
        ReportProblems({file.problem});
        return {};
    }
    const ReadSettings read = ParseSettings(file.text);
    if (!read.problems.empty()) ReportProblems(read.problems);
    return read.settings;
}

void SaveSettings(const Settings& settings) {
    WithFileLocked(kSettingsFile, [&settings] {
        ReplaceFile(kSettingsFile, [&settings](uint32_t file) {
            for (const char c : SettingsText(settings))
                WriteByte(file, c);
        });
    });
}

} // namespace zindral

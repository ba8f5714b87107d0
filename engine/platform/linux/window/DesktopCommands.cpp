/*
 * Runs the open-file dialog for the game and reports what goes wrong with it or with the copy of
 * the chosen file. In mode 1 the caller gets the chosen path itself; in other modes the file is
 * copied and only its name comes back.
 */
#include <orbix/Desktop.h>

#include <filesystem>
#include <system_error>

#include "MessageBox.h"
#include "OpenFileDialog.h"
#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {
namespace {

// Copies the chosen file into write folder + current folder; its name, or empty on failure.
std::string CopyIntoWriteFolder(const std::filesystem::path& chosen) {
    const std::string name = chosen.filename().string();
    const std::string target = WriteFolder() + CurrentFolder() + name;
    if (!MakePath(target)) return {};
    std::error_code error;
    // When the chosen file already is the target, the copy is skipped, because copy_file fails on
    // a file and itself. Otherwise copy_file sets error afresh, so the check below judges the last
    // call made.
    if (!std::filesystem::equivalent(chosen, target, error))
        std::filesystem::copy_file(chosen, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        ReportError(Format("Failed to copy file \"%s\" to \"%s\"", chosen.c_str(), target.c_str()));
        return {};
    }
    MarkFileListDirty();
    return name;
}

} // namespace

std::string ChooseRawFile(const std::string& extensionFilter, int mode) {
    const OpenFileDialogResult result = RunOpenFileDialog(extensionFilter);
    switch (result.status) {
    case OpenFileDialogResult::kChosen:
        return mode == 1 ? result.path : CopyIntoWriteFolder(result.path);
    case OpenFileDialogResult::kCancelled:
        return {};
    case OpenFileDialogResult::kFailed:
        break;
    }
    ReportMessage(Format("Open File Dialog Error: %d", result.code));
    return {};
}

void SetRawWritePath(const std::string&) {
    static bool shown = false;
    if (shown) return;
    shown = true;
    ShowMessageBox(
        "Message",
        "SetRawWritePath() has been removed from Orbiplex, please use \"raw:\" file paths instead");
}

bool IsImageCaptureActive() {
    return false;
}

} // namespace orbix

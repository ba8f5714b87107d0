#pragma once
// The desktop's open-file dialog, run as a separate program (zenity, else kdialog) found on
// PATH. The filter is handed over as one argument of its own, never through a shell, so no
// text in it can change what runs.
#include <string>

namespace orbix {

struct OpenFileDialogResult {
    enum Status { kChosen, kCancelled, kFailed } status = kFailed;
    std::string path; // the chosen absolute path (kChosen)
    int code = 0;     // kFailed: the dialog's exit status, or errno when none could be started
};

// `pattern` (for example "*.png", several separated by ";") names the files offered under
// "File"; empty offers every file under "All Files". Waits until the dialog closes.
OpenFileDialogResult RunOpenFileDialog(const std::string& pattern);

} // namespace orbix

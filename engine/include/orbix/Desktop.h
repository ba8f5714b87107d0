#pragma once
// Commands that go through the desktop: a message box, the system's open-file dialog, the
// removed SetRawWritePath, which says so in a message box once, and the image-capture screen,
// which this platform does not have.
#include <string>

namespace orbix {

// Shows `text` in a modal box titled `caption` with one OK button, over the window when there is
// one, and writes "caption: text" to standard error; returns once the box is closed.
void ShowMessageBox(const std::string& caption, const std::string& text);

// Shows the open-file dialog offering `extensionFilter` ("*.png"; empty: every file).
// mode 1 returns the chosen absolute path; any other mode copies the file into the current
// folder of the write folder and returns its name (empty text after reporting a failed copy).
// Empty text after a cancel; a dialog that fails, or no dialog program at all, reports
// "Open File Dialog Error: N" as a warning.
std::string ChooseRawFile(const std::string& extensionFilter, int mode = 0);

// Removed: the first call shows a message box pointing to "raw:" paths; nothing else happens.
// The path old callers pass is ignored.
void SetRawWritePath(const std::string& path = "");

// The camera-capture screen does not exist on this platform: always false.
bool IsImageCaptureActive();

} // namespace orbix

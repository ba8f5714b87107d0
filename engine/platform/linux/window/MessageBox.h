#pragma once
// A modal message box with one OK button; the text also goes to standard error so it is
// not lost when no one is at the screen.
#include <functional>
#include <string>

namespace orbix {

void ShowMessageBox(const std::string& caption, const std::string& text);

// Replaces the box (tests); null restores it.
using MessageBoxHandler = std::function<void(const std::string& caption, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace orbix

#pragma once
// The modal message box (ShowMessageBox in <orbix/Desktop.h>); the text also goes to standard
// error so it is not lost when no one is at the screen.
#include <functional>
#include <string>

#include <orbix/Desktop.h>

namespace orbix {

// Replaces the box (tests); null restores it.
using MessageBoxHandler = std::function<void(const std::string& caption, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace orbix

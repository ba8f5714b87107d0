#pragma once
// The settings file, "settings.txt" in the write folder beside the high score: read at start,
// replaced whole when the player changes a setting.
#include "Settings.h"

namespace zindral {

inline constexpr const char* kSettingsFile = "settings.txt";

// The stored settings. No file gives the defaults silently; a file with bad lines gives the
// defaults for those and says which in one line on standard error, as does a file that cannot
// be read at all (then every setting is the default).
Settings LoadSettings();
// Replaces the file under the lock the high score uses too; a failed save has been reported in
// one line and leaves the old file.
void SaveSettings(const Settings& settings);

} // namespace zindral

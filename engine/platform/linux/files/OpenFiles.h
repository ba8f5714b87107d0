#pragma once
// The numbered files and file locks of the file commands, seen from the engine's reset.

namespace orbix {

// Closes and forgets every open file.
void DeleteAllFiles();
// Releases and forgets every file lock.
void DeleteAllFileLocks();

} // namespace orbix

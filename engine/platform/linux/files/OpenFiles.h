#pragma once
// The numbered files opened by the file commands, seen from the engine's reset.

namespace orbix {

// Closes and forgets every open file.
void DeleteAllFiles();

} // namespace orbix

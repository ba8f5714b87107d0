#pragma once
// Files the game keeps in the write folder (the high score, the settings), safe against other
// copies of the game saving at the same moment and against a crash mid-save.
#include <cstdint>
#include <functional>
#include <string>

namespace zindral {

// Runs `save` holding a lock on the file that other copies of the game take too, so a read, a
// comparison and a write inside it do not interleave with theirs. A lock that cannot be had has
// been reported once, and `save` does not run.
void WithFileLocked(const std::string& file, const std::function<void()>& save);
// Writes the file anew with `write`; the old one stays until the new one is complete. A failed
// write has been reported once by the command that failed, and the old file is kept.
void ReplaceFile(const std::string& file, const std::function<void(uint32_t file)>& write);

} // namespace zindral

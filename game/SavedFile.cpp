#include "SavedFile.h"

#include <orbix/Orbix.h>

namespace zindral {

void WithFileLocked(const std::string& file, const std::function<void()>& save) {
    const uint32_t lock = orbix::LockFile(file);
    if (!lock) return;
    save();
    orbix::UnlockFile(lock);
}

void ReplaceFile(const std::string& file, const std::function<void(uint32_t file)>& write) {
    // Without append the engine writes beside the file and renames over it when closed complete.
    const uint32_t id = orbix::OpenToWrite(file, 0);
    if (!id) return;
    write(id);
    orbix::CloseFile(id);
}

} // namespace zindral

/*
 * Hands out numbered locks that let cooperating programs take turns on a file, with the lock held
 * from LockFile until UnlockFile or DeleteAllFileLocks drops its registry entry.
 */
#include <orbix/Files.h>

#include <chrono>
#include <memory>

#include "FileLock.h"
#include "FilePaths.h"
#include "core/Registry.h"
#include "platform/linux/files/OpenFiles.h"

namespace orbix {
namespace {

// Long enough for another program's read and write of a small file, even on a slow disk.
constexpr std::chrono::milliseconds kLockPatience{2000};

Registry<FileLock>& Locks() {
    static Registry<FileLock> locks(64);
    return locks;
}

} // namespace

uint32_t LockFile(const std::string& path) {
    if (path.empty()) return 0;
    const std::string guarded = WriteTarget(path);
    // The lock file sits beside the guarded one, so their folder has to exist first, even if the
    // guarded file was never written.
    if (!MakePath(guarded)) return 0;
    return Locks().CreateAuto(
        [&](uint32_t) -> std::unique_ptr<FileLock> {
            auto lock = std::make_unique<FileLock>();
            std::string reason;
            if (lock->Acquire(guarded + ".lock", kLockPatience, reason)) return lock;
            ReportError("Failed to lock file " + path + ": " + reason);
            return nullptr;
        },
        "Failed to lock file, no free IDs found");
}

void UnlockFile(uint32_t id) {
    // Deleting the entry is enough, as the destructor of FileLock releases the lock.
    if (Locks().Get(id, "File lock %d does not exist")) Locks().Delete(id);
}

void DeleteAllFileLocks() {
    Locks().DeleteAll();
}

} // namespace orbix

#pragma once
// An advisory lock held on a file beside the one it guards, so that processes sharing a write
// folder take turns at reading and replacing that file. The guarded file itself cannot carry
// the lock: every replacing write puts a new file in its place, and a lock on the old one
// would not keep out a process that opens the new one.
#include <chrono>
#include <string>

namespace orbix {

class FileLock {
  public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks `lockPath` (created when missing), waiting up to `patience` while another process
    // holds it. On failure returns false and says why in `reason`.
    bool Acquire(const std::string& lockPath, std::chrono::milliseconds patience, std::string& reason);
    void Release();

  private:
    int fd_ = -1;
};

} // namespace orbix

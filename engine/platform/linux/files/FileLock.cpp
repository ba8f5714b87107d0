#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace orbix {

bool FileLock::Acquire(const std::string& lockPath, std::chrono::milliseconds patience, std::string& reason) {
    Release();
    fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left by an earlier run still locks in a folder that has become read-only.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The holder keeps the lock for one read and one write; waiting without a bound would let a
    // stopped process freeze this one.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            reason = error == EWOULDBLOCK ? "another program kept it locked" : std::strerror(error);
            Release();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    // Closing the last descriptor of the lock file ends the lock; a process that dies ends it too.
    ::close(fd_);
    fd_ = -1;
}

} // namespace orbix

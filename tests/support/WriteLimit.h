#pragma once
// A full disk for the lifetime of the object, without a size-limited file system (which needs
// privileges to mount): the process may not make a file longer than `bytes`, so a write past
// that fails with EFBIG as it would with ENOSPC. SIGXFSZ, which would end the process at the
// limit, is ignored meanwhile.
#include <signal.h>
#include <sys/resource.h>

namespace orbix::test {

class WriteLimit {
  public:
    explicit WriteLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~WriteLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

} // namespace orbix::test

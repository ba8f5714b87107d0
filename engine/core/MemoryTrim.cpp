/*
 * Keeps one atomic flag that a bulk release sets and the next trim clears, so other frames skip
 * malloc_trim.
 */
#include "MemoryTrim.h"

#include <malloc.h>

#include <atomic>

namespace orbix {

namespace {
std::atomic<bool> gReleaseNoted{false};
}

void NoteBulkRelease() {
    gReleaseNoted.store(true, std::memory_order_relaxed);
}

bool ReturnReleasedMemory() {
    if (!gReleaseNoted.exchange(false, std::memory_order_relaxed)) return false;
    malloc_trim(0);
    return true;
}

} // namespace orbix

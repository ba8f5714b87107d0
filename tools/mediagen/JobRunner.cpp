/*
 * Shares a task list between threads through one atomic counter, with the calling thread working
 * too.
 */
#include "JobRunner.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace orbix::mediagen {

void RunParallel(const std::vector<std::function<void()>>& tasks, unsigned threads) {
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&] {
        // Each increment hands out an index once, so no task runs twice.
        for (size_t i = next++; i < tasks.size(); i = next++) {
            try {
                tasks[i]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureMutex);
                // A failure does not stop the remaining tasks.
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starting at 1 counts the caller; with 0 or 1 threads it does everything alone.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
    // After the joins no worker can touch the failure, so no lock is needed.
    if (failure) std::rethrow_exception(failure);
}

} // namespace orbix::mediagen

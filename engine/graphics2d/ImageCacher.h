#pragma once
// The background worker that writes scaled copies of image files: a FIFO of jobs guarded by a
// lock, a worker thread woken when a job arrives, and a wait for the worker to go idle.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace orbix {

struct PreCacheJob {
    std::string source; // "raw:" + absolute path, resolved on the main thread
    std::string target; // absolute path of the cached PNG
    float scaleX = 1, scaleY = 1;
    uint32_t maxTextureSize = 0; // the device maximum when the job was queued
};

// Decodes, scales and writes one job's PNG (and its sub-image file); reports what fails. Each
// file appears whole under its name or not at all. Reports made on the worker never throw.
void RunPreCacheJob(const PreCacheJob& job);

class ImageCacher {
  public:
    ImageCacher() = default;
    ~ImageCacher() { Stop(); }
    ImageCacher(const ImageCacher&) = delete;
    ImageCacher& operator=(const ImageCacher&) = delete;

    // Queues a job, starting the worker on first use.
    void Queue(PreCacheJob job);
    // Returns once the queue is empty and no job is running.
    void WaitUntilIdle();
    // Finishes the running job, drops the queued ones and ends the worker.
    void Stop();

  private:
    void Run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<PreCacheJob> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

ImageCacher& GetImageCacher();

// The engine's cacher behind PreCacheImage: ends it (engine reset and exit); queued jobs are
// dropped.
void StopImageCacher();

} // namespace orbix

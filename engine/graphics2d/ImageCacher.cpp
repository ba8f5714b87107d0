#include "graphics2d/ImageCacher.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/ImageOperations.h"
#include "graphics2d/ScaledSubImages.h"
#include "graphics2d/codecs/BoxResample.h"
#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/files/File.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {
namespace {

// Through the file layer, which writes a temporary file beside the target and renames it over
// the target when closed: a cached name only ever holds a whole file, so a crash mid-write
// leaves nothing that a later pre-cache would take for done, and the main thread never reads
// a half-written file. The file layer reports what fails.
void WriteWholeFile(const std::string& absolutePath, const void* data, size_t size) {
    File out;
    if (!out.OpenToWrite("raw:" + absolutePath, false)) return;
    out.WriteData(data, static_cast<uint32_t>(size));
    out.Close();
}

void WriteCachedSubImages(const PreCacheJob& job, const PixelBuffer& source, const PixelBuffer& scaled) {
    std::vector<SubImageRect> rects;
    float sx = static_cast<float>(scaled.width) / source.width,
          sy = static_cast<float>(scaled.height) / source.height;
    if (!ReadScaledSubImages(job.source, sx, sy, rects)) return;
    std::string text;
    for (const SubImageRect& r : rects)
        text += Format("%s:%f:%f:%f:%f\n", r.name.c_str(), r.x, r.y, r.width, r.height);
    WriteWholeFile(SubImageFileFor(job.target), text.data(), text.size());
}

} // namespace

void RunPreCacheJob(const PreCacheJob& job) {
    std::vector<uint8_t> bytes;
    PixelBuffer source;
    std::string error;
    if (!ReadWholeFile(job.source, bytes)) {
        ReportError(Format("Could not find image: %s", job.source.c_str()));
        return;
    }
    if (!DecodeStillImage(bytes, source, error)) {
        ReportError(Format("Failed to load image: %s", job.source.c_str()));
        return;
    }
    uint32_t w = ScaledSide(source.width, job.scaleX), h = ScaledSide(source.height, job.scaleY);
    if (FitWithinMaximum(w, h, job.maxTextureSize))
        ReportMessage(Format(
            "Pre-cache final image size is larger than the device can support, it will be reduced to %dx%d",
            w, h));
    PixelBuffer scaled = BoxResample(source, w, h);
    std::vector<uint8_t> png;
    if (!EncodePng(scaled, png)) {
        ReportError(Format("Failed to write file: %s", job.target.c_str()));
        return;
    }
    // The PNG last: once it exists the job counts as done, so its sub-image file must be there.
    WriteCachedSubImages(job, source, scaled);
    WriteWholeFile(job.target, png.data(), png.size());
}

void ImageCacher::Queue(PreCacheJob job) {
    std::lock_guard<std::mutex> guard(lock_);
    jobs_.push_back(std::move(job));
    if (!worker_.joinable()) {
        stop_ = false;
        worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void ImageCacher::WaitUntilIdle() {
    std::unique_lock<std::mutex> guard(lock_);
    idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
}

void ImageCacher::Stop() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
        jobs_.clear();
        worker = std::move(worker_);
    }
    wake_.notify_one();
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> guard(lock_);
    busy_ = false;
    idle_.notify_all();
}

void ImageCacher::Run() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        PreCacheJob job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        guard.unlock();
        RunPreCacheJob(job);
        guard.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

ImageCacher& GetImageCacher() {
    static ImageCacher cacher;
    return cacher;
}

} // namespace orbix

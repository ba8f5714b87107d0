#include "ExampleLoop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <orbix/Orbix.h>

namespace example {
namespace {

// A whole positive number, or 0.
int PositiveCount(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 && value < 1000000000 ? static_cast<int>(value) : 0;
}

// Sync's three steps, with the finished picture copied out of the back buffer before it is
// shown: the whole window, bars included (GetImage takes virtual units).
void SyncSavingPicture(const std::string& path) {
    orbix::Update(0);
    orbix::Render();
    const float left = orbix::ScreenToVirtualX(0), top = orbix::ScreenToVirtualY(0);
    const float width = orbix::ScreenToVirtualX(orbix::GetDeviceWidth()) - left;
    const float height = orbix::ScreenToVirtualY(orbix::GetDeviceHeight()) - top;
    const uint32_t picture = orbix::GetImage(left, top, width, height);
    if (picture) {
        orbix::SaveImage(picture, "raw:" + path);
        orbix::DeleteImage(picture);
    }
    orbix::Swap();
}

} // namespace

ExampleLoop::ExampleLoop(int argc, char** argv) {
    for (int i = 1; ok_ && i < argc; i += 2) {
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value && std::strcmp(argv[i], "--frames") == 0) {
            frameLimit_ = PositiveCount(value);
            ok_ = frameLimit_ > 0;
        } else if (value && std::strcmp(argv[i], "--screenshot") == 0 && *value) {
            // Made absolute now: starting the engine makes the executable's folder the current one.
            screenshotPath_ = std::filesystem::absolute(value).string();
        } else {
            ok_ = false;
        }
    }
    if (!ok_) std::fprintf(stderr, "usage: %s [--frames N] [--screenshot FILE.png]\n", argv[0]);
}

bool ExampleLoop::Running() {
    return ok_ && !finished_ && orbix::PumpMessages();
}

void ExampleLoop::Sync() {
    finished_ = ++frame_ == frameLimit_ || orbix::GetRawKeyPressed(orbix::Key::Escape);
    if (finished_ && !screenshotPath_.empty())
        SyncSavingPicture(screenshotPath_);
    else
        orbix::Sync();
}

} // namespace example

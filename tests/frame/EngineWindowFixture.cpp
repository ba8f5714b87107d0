/*
 * Starts the engine on a window once per process and reads back frames for the tests. Suite setup
 * creates the data folder first, then video, window and engine, in that order. The frame readers
 * install a present callback, run one Sync, and copy pixels inside the callback before presenting
 * the frame themselves.
 */
#include "frame/EngineWindowFixture.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ErrorReport.h"
#include "frame/FrameCycle.h"
#include "frame/RendererFactory.h"
#include "platform/linux/window/Window.h"
#include "renderer/Renderer.h"
#include "support/TestVideo.h"

namespace orbix::test {

namespace {

namespace fs = std::filesystem;

// The data folder the engine writes to while the program runs, removed at its end.
class TemporaryDataFolder {
  public:
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    TemporaryDataFolder()
        : root_(fs::temp_directory_path() / ("orbix_engine_window_" + std::to_string(getpid()))) {
        fs::create_directories(root_);
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        previous_ = fs::current_path();
        fs::current_path(root_); // no saved window position here
    }
    // The old working directory is restored before the folder is deleted, and errors go to
    // `ignored` so that the destructor doesn't throw.
    ~TemporaryDataFolder() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(root_, ignored);
    }

  private:
    fs::path root_, previous_;
};

} // namespace

bool DrainEventsUntil(const std::function<bool()>& done) {
    const Uint32 deadline = SDL_GetTicks() + 10000;
    while (true) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (done()) return true;
        // The macro compares tick counts in a way that survives the 32-bit counter wrapping. The
        // condition is tested before the deadline, so it is checked at least once.
        if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return false;
        SDL_Delay(5);
    }
}

bool ClientSizeIs(int width, int height) {
    int w = 0, h = 0;
    return GetWindowClientSize(w, h) && w == width && h == height;
}

void EngineWindowTest::SetUpTestSuite() {
    // Each deriving suite calls this setup, but function statics initialise only once. A failed
    // start is remembered too, so later suites fail at the assertion without trying again.
    static TemporaryDataFolder folder;
    static const bool started = [] {
        if (StartTestVideo(SDL_INIT_VIDEO) != 0) return false;
        // The window a 2D program opens, without a depth buffer: the scene goes through the
        // stand-in. (The game's tests run on a window with one.)
        SetWindowHintsForRenderer(kRenderModeAuto, false);
        if (!CreateGameWindow(1024, 768, -1, -1, false)) return false;
        SetReportSink([](const char*) {});
        InitEngine(GameWindowHandle(), 0, 0);
        return true;
    }();
    ASSERT_TRUE(started) << SDL_GetError();
}

Pixel EngineWindowTest::PixelAt(int x, int y) {
    std::vector<uint8_t> pixel;
    CurrentRenderer()->ReadScreenPixels(pixel, x, y, 1, 1);
    return {pixel.at(0), pixel.at(1), pixel.at(2), pixel.at(3)};
}

std::vector<Pixel> EngineWindowTest::PixelsOfNextFrame(const std::vector<std::pair<int, int>>& points) {
    std::vector<Pixel> pixels;
    // The callback holds references to locals, so it must be cleared before this function returns.
    SetPresentCallback([&] {
        for (const auto& [x, y] : points)
            pixels.push_back(PixelAt(x, y));
        CurrentRenderer()->Present();
    });
    Sync();
    SetPresentCallback(nullptr);
    return pixels;
}

std::vector<uint8_t> EngineWindowTest::AreaOfNextFrame(int x, int y, int width, int height) {
    std::vector<uint8_t> area;
    SetPresentCallback([&] {
        CurrentRenderer()->ReadScreenPixels(area, x, y, width, height);
        CurrentRenderer()->Present();
    });
    Sync();
    SetPresentCallback(nullptr);
    return area;
}

} // namespace orbix::test

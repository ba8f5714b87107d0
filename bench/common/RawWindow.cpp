/*
 * Opens a double-buffered OpenGL 2.1 window through SDL and times a caller's draw callback in it.
 * The constructor returns at the first step that fails and leaves the context null, so callers
 * check Ready before Run. Run then prints the medians of the measured frames.
 */
#include "RawWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "core/CpuTime.h"

namespace orbix::bench {

RawWindow::RawWindow(int width, int height, int depthBits) : width_(width), height_(height) {
    // The same heap setting as the benchmark that runs this program: llvmpipe allocates and
    // frees large buffers every frame, and glibc must not trim them from either contender.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    // SDL chooses the window's pixel format from these attributes, so they are set before the
    // window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    window_ = SDL_CreateWindow("raw", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window_) return;
    context_ = SDL_GL_CreateContext(window_);
    // Acts on the current context, which SDL_GL_CreateContext has just set; 0 keeps swaps from
    // waiting for the display's refresh.
    if (context_) SDL_GL_SetSwapInterval(0);
}

RawWindow::~RawWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void RawWindow::Run(int warmUp, int frames, const std::function<void(int)>& draw,
                    const std::string& pixelsPath) {
    std::vector<double> wall, work;
    for (int f = 0; f < warmUp + frames; ++f) {
        const auto started = std::chrono::steady_clock::now();
        const double cpu = ProcessCpuSeconds();
        draw(f);
        // With 10 warm-up and 100 measured frames this is f == 109.
        if (f == warmUp + frames - 1 && !pixelsPath.empty())
            WritePixels(pixelsPath, ReadWindowPixels(width_, height_));
        SDL_GL_SwapWindow(window_);
        if (f < warmUp) continue;
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        work.push_back((ProcessCpuSeconds() - cpu) * 1e3);
    }
    std::printf("wall_ms=%.3f work_ms=%.3f\n", Median(wall), Median(work));
    std::fflush(stdout);
}

} // namespace orbix::bench

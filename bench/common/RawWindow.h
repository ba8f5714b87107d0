#pragma once
// The frame loop of a yardstick program: plain OpenGL 2.1 in a window of its own, opened as a
// program written straight on SDL opens one (double-buffered, a depth buffer only when asked
// for), unthrottled. It prints one line that RunRawProgram (RawProgram.h) reads.
#include <functional>
#include <string>

struct SDL_Window;

namespace orbix::bench {

class RawWindow {
  public:
    RawWindow(int width, int height, int depthBits);
    ~RawWindow();
    RawWindow(const RawWindow&) = delete;
    RawWindow& operator=(const RawWindow&) = delete;

    bool Ready() const { return context_ != nullptr; }
    // Runs `warmUp` frames unmeasured, then `frames` measured ones: `draw(frame)` draws frame
    // `frame` (counting from 0 at the first warm-up frame) and the window is swapped. Before the
    // swap of the last frame the picture is written to `pixelsPath` (raw RGBA rows, bottom row
    // first) when one is given. Prints "wall_ms=<median> work_ms=<median>": the wall time and
    // the CPU time of every thread of the process (the rasteriser's included) per frame.
    void Run(int warmUp, int frames, const std::function<void(int)>& draw, const std::string& pixelsPath);

  private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace orbix::bench

#pragma once
// What the input state needs from the frame cycle above it, handed down at engine start so the
// platform layer never reaches up: the clock, the last frame's time, and the mapping from
// window pixels to the virtual canvas.
namespace orbix {

struct InputFrameSource {
    double (*now)();               // seconds on the engine's timer
    float (*frameTime)();          // seconds of the last frame
    float (*toVirtualX)(float px); // window pixels to virtual units
    float (*toVirtualY)(float py);
    int (*toScreenX)(float vx); // and back, to place the system cursor
    int (*toScreenY)(float vy);
};

// Until one is set: time 0, frames of 1/60 s, and window pixels used as virtual units.
void SetInputFrameSource(const InputFrameSource& source);
const InputFrameSource& InputFrame();

} // namespace orbix

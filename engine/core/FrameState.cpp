/*
 * Holds the shared timing and display state and converts coordinates between device pixels and the
 * virtual canvas. Pixels are scaled to surface units, then the offset and used size place them on
 * the canvas; the reverse functions undo these steps in the opposite order.
 */
#include "FrameState.h"

#include <cmath>

namespace orbix {

TimingState& Timing() {
    static TimingState timing;
    return timing;
}

DisplayState& Display() {
    static DisplayState display;
    return display;
}

float GetFrameTime() {
    return Timing().frameTime;
}
float ScreenFPS() {
    return Timing().smoothedFps;
}
int GetVirtualWidth() {
    return Display().virtualWidth;
}
int GetVirtualHeight() {
    return Display().virtualHeight;
}
int GetDeviceWidth() {
    return Display().deviceWidth;
}
int GetDeviceHeight() {
    return Display().deviceHeight;
}

namespace {

// One axis of the pixel -> virtual mapping; a zero size maps everything to 0.
float PixelToVirtual(float p, int surface, int device, float offset, float used, int virtualSize) {
    if (device <= 0 || used <= 0.0f) return 0.0f;
    // With surface 1280, device 640, offset 160, used 960 and virtual size 100, pixel 320 becomes
    // 640, then 480, then 0.5, then 50. Nothing is clamped: pixel 0 gives about -16.7, outside the
    // canvas.
    return ((p * surface / device) - offset) / used * virtualSize;
}

int VirtualToPixel(float v, int surface, int device, float offset, float used, int virtualSize) {
    if (surface <= 0 || virtualSize <= 0) return 0;
    // Rounds to the nearest pixel, where a plain cast would cut 319.9 down to 319.
    return static_cast<int>(std::lround((v / virtualSize * used + offset) * device / surface));
}

} // namespace

float ScreenToVirtualX(float px) {
    const DisplayState& d = Display();
    return PixelToVirtual(px, d.surfaceWidth, d.deviceWidth, d.offsetX, d.usedWidth, d.virtualWidth);
}

float ScreenToVirtualY(float py) {
    const DisplayState& d = Display();
    return PixelToVirtual(py, d.surfaceHeight, d.deviceHeight, d.offsetY, d.usedHeight, d.virtualHeight);
}

int VirtualToScreenX(float vx) {
    const DisplayState& d = Display();
    return VirtualToPixel(vx, d.surfaceWidth, d.deviceWidth, d.offsetX, d.usedWidth, d.virtualWidth);
}

int VirtualToScreenY(float vy) {
    const DisplayState& d = Display();
    return VirtualToPixel(vy, d.surfaceHeight, d.deviceHeight, d.offsetY, d.usedHeight, d.virtualHeight);
}

} // namespace orbix

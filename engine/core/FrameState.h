#pragma once
// The engine-wide timing and display state that the frame cycle maintains and every
// area reads (frame time for animation, the virtual canvas for 2D, the pixel mapping
// for input). The frame cycle owns the algorithms that change it.
#include <cstdint>

#include <orbix/Frame.h>
#include <orbix/Window.h>

namespace orbix {

struct TimingState {
    double now = 0.0;               // seconds since the counter started
    double previousFrameTime = 0.0; // `now` at the end of the previous Swap
    double lastPresentEnd = 0.0;    // `now` at the end of the previous pacing wait
    float frameTime = 0.016f;       // clamped to 0.2
    float smoothedFps = 0.0f;
    float targetPeriod = 1.0f / 60.0f; // 0 = unlimited
    int syncMode = 0;                  // 0 sleep then spin, 1 spin only, 2 vertical sync
    bool vsyncOn = false;
    float lastNotificationSweep = 0.0f;
    float updateTime = 0.0f, drawTime3D = 0.0f, drawTime2D = 0.0f, presentTime = 0.0f;
};

struct DisplayState {
    int deviceWidth = 0, deviceHeight = 0;
    int surfaceWidth = 0, surfaceHeight = 0;
    int virtualWidth = 100, virtualHeight = 100;
    float displayAspect = 0.6666667f;
    bool virtualMode = false;
    bool aspectFollowsDevice = false;
    float offsetX = 0.0f, offsetY = 0.0f;
    float usedWidth = 0.0f, usedHeight = 0.0f;
    float borderX = 0.0f, borderY = 0.0f;
    float pixelAspectFactor = 1.0f;
    float scissor[4] = {0, 0, 0, 0};
    bool scissorSet = false;
    float clearColour[3] = {0, 0, 0};
    float borderColour[3] = {0, 0, 0};
};

TimingState& Timing();
DisplayState& Display();

} // namespace orbix

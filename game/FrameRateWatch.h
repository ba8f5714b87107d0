#pragma once
// Watching the frame rate: the counter in the screen's lower right corner, and the automatic
// render scale driven by it. Both go by the frame's recorded rate, so a replay shows the same.
#include <cstdint>

#include "RenderScaleGovernor.h"

namespace zindral {

struct Game;

struct FrameRateWatch {
    uint32_t counterText = 0;
    RenderScaleGovernor governor;
};

// The counter anew (a restart deleted every text), shown or not.
void BuildFrameRateCounter(FrameRateWatch& watch, bool shown);
void ShowFrameRateCounter(const FrameRateWatch& watch, bool shown);
// Every frame: the counter's figure, and the render scale when it is automatic.
void WatchFrameRate(Game& g);

} // namespace zindral

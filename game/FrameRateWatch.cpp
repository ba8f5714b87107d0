/*
 * Shows the smoothed frame rate and, when the render scale is automatic, feeds that rate to the
 * governor and applies its answer. The text has to be built before the first watched frame.
 */
#include "FrameRateWatch.h"

#include <cmath>
#include <string>

#include "Game.h"
#include "GameConstants.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

// On the 1920 by 1080 canvas this is the point (1900, 1020).
constexpr float kCounterX = kCanvasWidth - 20.0f, kCounterY = kCanvasHeight - 60.0f;
constexpr int kCounterDepth = 0; // above every menu

} // namespace

void BuildFrameRateCounter(FrameRateWatch& watch, bool shown) {
    watch.counterText = CreateText("");
    SetTextSize(watch.counterText, 44);
    SetTextAlignment(watch.counterText, 2);
    SetTextPosition(watch.counterText, kCounterX, kCounterY);
    SetTextColor(watch.counterText, 255, 255, 0, 255);
    SetTextDepth(watch.counterText, kCounterDepth);
    ShowFrameRateCounter(watch, shown);
}

void ShowFrameRateCounter(const FrameRateWatch& watch, bool shown) {
    SetTextVisible(watch.counterText, shown ? 1 : 0);
}

void WatchFrameRate(Game& g) {
    FrameRateWatch& watch = g.frameRate;
    const FrameInput& input = g.input;
    if (g.settings.showFrameRate)
        SetTextString(watch.counterText, std::to_string(std::lround(input.fps)) + " FPS");
    if (g.settings.renderScale != RenderScaleChoice::Auto) return;
    const float before = watch.governor.Scale();
    const float after = watch.governor.Step(input.fps, input.frameTime);
    // The engine is told only when the governor's step has moved the scale, not on every frame.
    if (after != before) SetRenderScale(after);
}

} // namespace zindral

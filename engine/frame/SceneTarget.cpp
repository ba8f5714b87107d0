#include "SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "CanvasClear.h"
#include "DisplayMapping.h"
#include "core/FrameState.h"
#include "renderer/Renderer.h"
#include "scene3d/Scene3DFrame.h"

namespace orbix {

namespace {

uint32_t ScaledPixels(float pixels, float scale) {
    return static_cast<uint32_t>(std::max(1.0f, std::round(pixels * scale)));
}

} // namespace

RenderTarget& SceneTarget::Use(RenderTarget& target) {
    (&target == &standIn_ ? layer_ : standIn_).Free();
    used_ = &target;
    return target;
}

void SceneTarget::Free() {
    standIn_.Free();
    layer_.Free();
    used_ = nullptr;
    standingIn_ = false;
}

bool SceneTarget::BeginStandIn(Renderer& r, bool windowUntouched) {
    const DisplayState& d = Display();
    if (r.windowDepth || !windowUntouched || !Scene3DHasObjects() || Scene3DRenderScale() < 1.0f ||
        d.surfaceWidth < 1 || d.surfaceHeight < 1)
        return false;
    RenderTarget& target = Use(standIn_);
    if (!target.Ensure(static_cast<uint32_t>(d.surfaceWidth), static_cast<uint32_t>(d.surfaceHeight))) {
        used_ = nullptr;
        return false;
    }
    // The same surface as the window's, so every viewport and scissor holds as it is.
    target.Bind();
    const PixelRect s = DefaultScissor();
    r.SetDefaultScissor(s.x, s.y, s.width, s.height);
    ClearCanvas(r);
    standingIn_ = true;
    return true;
}

bool SceneTarget::BeginLayer(Renderer& r) {
    const DisplayState& d = Display();
    const float scale = Scene3DRenderScale();
    if (!Scene3DHasObjects() || (scale >= 1.0f && r.windowDepth) || d.usedWidth < 1.0f ||
        d.usedHeight < 1.0f) {
        Free();
        return false;
    }
    RenderTarget& target = Use(layer_);
    if (!target.Ensure(ScaledPixels(d.usedWidth, scale), ScaledPixels(d.usedHeight, scale))) {
        Free();
        return false;
    }
    const int width = static_cast<int>(target.Width()), height = static_cast<int>(target.Height());
    target.Bind();

    // Surface pixels (rows from the bottom) to target pixels: the canvas fills the target.
    const float scaleX = static_cast<float>(width) / d.usedWidth;
    const float scaleY = static_cast<float>(height) / d.usedHeight;
    const float bottomBar = static_cast<float>(d.surfaceHeight) - d.offsetY - d.usedHeight;
    const auto toX = [&](float x) { return (x - d.offsetX) * scaleX; };
    const auto toY = [&](float y) { return (y - bottomBar) * scaleY; };

    // The scene's projection spans the whole surface, so the viewport reaches past the
    // target's edges by the bars, scaled alike.
    const int left = static_cast<int>(std::lround(toX(0))),
              right = static_cast<int>(std::lround(toX(static_cast<float>(d.surfaceWidth))));
    const int bottom = static_cast<int>(std::lround(toY(0))),
              top = static_cast<int>(std::lround(toY(static_cast<float>(d.surfaceHeight))));
    r.SetViewport(left, bottom, right - left, top - bottom);

    // The scissor is rounded outwards: the layer is laid over the window through the exact
    // one, so its edges stay sharp.
    const PixelRect s = DefaultScissor();
    const int x1 = std::clamp(static_cast<int>(std::floor(toX(s.x))), 0, width);
    const int x2 = std::clamp(static_cast<int>(std::ceil(toX(static_cast<float>(s.x + s.width)))), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::floor(toY(s.y))), 0, height);
    const int y2 =
        std::clamp(static_cast<int>(std::ceil(toY(static_cast<float>(s.y + s.height)))), 0, height);
    if (s.width == 0 || s.height == 0 || x2 <= x1 || y2 <= y1)
        r.SetDefaultScissor(0, 0, 0, 0);
    else
        r.SetDefaultScissor(static_cast<uint16_t>(x1), static_cast<uint16_t>(y1),
                            static_cast<uint16_t>(x2 - x1), static_cast<uint16_t>(y2 - y1));

    // Alpha 1: all of what lies behind shows through until the scene covers it.
    r.ClearRenderTarget(0, 0, 0, 1);
    return true;
}

void SceneTarget::End(Renderer& r) {
    if (!used_) return;
    BindWindowTarget(r);
    const PixelRect s = DefaultScissor();
    const DisplayState& d = Display();
    if (standingIn_) {
        // The copy covers the whole surface, bars included: no scissor.
        r.SetDefaultScissor(0, 0, 0, 0);
        used_->DrawLayer(-d.borderX, -d.borderY, d.virtualWidth + d.borderX, d.virtualHeight + d.borderY);
        standingIn_ = false;
        r.SetDefaultScissor(s.x, s.y, s.width, s.height);
    } else {
        r.SetDefaultScissor(s.x, s.y, s.width, s.height);
        used_->DrawLayer(0, 0, static_cast<float>(d.virtualWidth), static_cast<float>(d.virtualHeight));
    }
}

} // namespace orbix

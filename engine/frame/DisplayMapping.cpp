/*
 * Keeps the shared display state and what is derived from it in step. Resolution, aspect and size
 * changes write their inputs there and then run RecomputeDisplayMapping, which fits the canvas
 * into the surface, centres it and passes scissor, viewport and projection on. Scissor requests in
 * canvas units are converted with that same mapping, so they are applied again whenever it
 * changes. The colours are just stored for the next clear to read.
 */
#include "DisplayMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "graphics2d/Graphics2DFrame.h"
#include "platform/linux/window/Window.h"
#include "renderer/Renderer.h"
#include "renderer/ShaderConstants.h"
#include "scene3d/Scene3DFrame.h"

namespace orbix {
namespace {

// Rounds `exact` down, or up when that keeps its parity equal to `size`'s, so the bars on
// both sides come out the same whole number of pixels.
float SizeMatchingParity(float exact, int size) {
    // For a 1920-pixel surface and an exact 607.5, the floor 607 is odd while 1920 is even, so 608
    // is used and each bar is 656 pixels.
    int rounded = static_cast<int>(std::floor(exact));
    if ((rounded & 1) != (size & 1)) rounded = static_cast<int>(std::ceil(exact));
    return static_cast<float>(rounded);
}

uint16_t Pixels16(float v) {
    // Clamping comes before the cast because converting a negative or too large float to uint16_t
    // is undefined.
    return static_cast<uint16_t>(std::clamp(v, 0.0f, 65535.0f));
}

PixelRect& SentScissor() {
    static PixelRect rect;
    return rect;
}

void SetRendererScissor(float x, float y, float w, float h) {
    PixelRect& sent = SentScissor();
    // The rectangle is remembered even when there is no renderer, so DefaultScissor still answers
    // with the latest mapping.
    sent = {Pixels16(x), Pixels16(y), Pixels16(w), Pixels16(h)};
    if (Renderer* r = CurrentRenderer()) r->SetDefaultScissor(sent.x, sent.y, sent.width, sent.height);
}

// The user scissor in surface pixels.
void ApplyUserScissor() {
    const DisplayState& d = Display();
    if (d.virtualWidth <= 0 || d.virtualHeight <= 0) return;
    const float* s = d.scissor;
    auto toX = [&](float v) { return std::round(v / d.virtualWidth * d.usedWidth + d.offsetX); };
    auto toY = [&](float v) { return std::round(v / d.virtualHeight * d.usedHeight + d.offsetY); };
    // Corners may come in either order. Edges are rounded rather than sizes, so two scissors
    // sharing a canvas edge also share the pixel edge. With 100 units across 608 pixels and an
    // offset of 656, x = 50 lands on 960.
    const float x1 = toX(std::min(s[0], s[2])), x2 = toX(std::max(s[0], s[2]));
    const float y1 = toY(std::min(s[1], s[3])), y2 = toY(std::max(s[1], s[3]));
    SetRendererScissor(x1, y1, x2 - x1, y2 - y1);
}

} // namespace

PixelRect DefaultScissor() {
    return SentScissor();
}

// Column-major orthographic projection showing the canvas plus the bars around it, y down.
void Store2DProjection(bool clipYDown) {
    const DisplayState& d = Display();
    // The bars are included in canvas units because the viewport spans the whole surface; canvas x
    // = 0 thus falls at the inner edge of the left bar.
    const float left = -d.borderX, right = d.virtualWidth + d.borderX;
    const float top = -d.borderY, bottom = d.virtualHeight + d.borderY;
    float m[16] = {};
    m[0] = 2.0f / (right - left);
    m[5] = -2.0f / (bottom - top);
    m[10] = 1.0f;
    m[12] = -(right + left) / (right - left);
    m[13] = (bottom + top) / (bottom - top);
    m[15] = 1.0f;
    if (clipYDown) {
        // Scale and offset change sign together, which mirrors the picture: the top edge moves
        // from clip y 1 to -1.
        m[5] = -m[5];
        m[13] = -m[13];
    }
    EngineConstants().ortho.SetMatrix4(m);
}

namespace {

void ColourFrom(float out[3], int red, int green, int blue) {
    out[0] = red / 255.0f;
    out[1] = green / 255.0f;
    out[2] = blue / 255.0f;
}

} // namespace

void RecomputeDisplayMapping() {
    DisplayState& d = Display();
    const int W = d.surfaceWidth, H = d.surfaceHeight;
    if (W <= 0 || H <= 0) return;
    const float surfaceAspect = static_cast<float>(W) / H;
    d.usedWidth = static_cast<float>(W);
    d.usedHeight = static_cast<float>(H);
    d.offsetX = d.offsetY = 0.0f;
    // A canvas wider in shape than the surface keeps the full width and gets bars above and below;
    // a narrower one keeps the full height and gets them at the sides. Equal aspects leave the
    // offsets at zero.
    if (d.displayAspect > surfaceAspect) {
        d.usedHeight = SizeMatchingParity(W / d.displayAspect, H);
        d.offsetY = (H - d.usedHeight) / 2.0f;
    } else if (d.displayAspect < surfaceAspect) {
        d.usedWidth = SizeMatchingParity(H * d.displayAspect, W);
        d.offsetX = (W - d.usedWidth) / 2.0f;
    }
    d.offsetX = std::round(d.offsetX);
    d.offsetY = std::round(d.offsetY);
    d.usedWidth = std::round(d.usedWidth);
    d.usedHeight = std::round(d.usedHeight);
    d.pixelAspectFactor = d.displayAspect / (static_cast<float>(d.virtualWidth) / d.virtualHeight);
    // Converts bar pixels to canvas units: 656 pixels with 100 units across 608 pixels is about
    // 107.9 units.
    d.borderX = d.offsetX * d.virtualWidth / d.usedWidth;
    d.borderY = d.offsetY * d.virtualHeight / d.usedHeight;

    Renderer* r = CurrentRenderer();
    // This must follow the new offsets and used sizes, since the user scissor is converted with
    // them.
    if (d.scissorSet)
        ApplyUserScissor();
    else
        SetRendererScissor(d.offsetX, d.offsetY, d.usedWidth, d.usedHeight);
    if (r) r->SetViewport(0, 0, Pixels16(static_cast<float>(W)), Pixels16(static_cast<float>(H)));
    Store2DProjection(r && r->invertClipY);
}

void SetVirtualResolution(int width, int height) {
    DisplayState& d = Display();
    // At least 1 each way, because both sizes are used as divisors here and in the mapping.
    d.virtualWidth = std::max(width, 1);
    d.virtualHeight = std::max(height, 1);
    d.virtualMode = true;
    d.displayAspect = static_cast<float>(d.virtualWidth) / d.virtualHeight;
    RecomputeDisplayMapping();
    ResizeDebugPrintForVirtualWidth(d.virtualWidth);
}

void SetDisplayAspect(float aspect) {
    if (!CurrentRenderer()) return;
    DisplayState& d = Display();
    // Zero returns to the canvas's own shape, a negative value takes the surface's shape and keeps
    // following it on later resizes, and a positive value is a fixed width over height.
    if (aspect == 0.0f) {
        d.displayAspect = static_cast<float>(d.virtualWidth) / d.virtualHeight;
        d.virtualMode = true;
    } else if (aspect < 0.0f) {
        if (d.surfaceHeight > 0) d.displayAspect = static_cast<float>(d.surfaceWidth) / d.surfaceHeight;
        d.aspectFollowsDevice = true;
    } else {
        d.displayAspect = aspect;
        d.virtualMode = false;
        d.aspectFollowsDevice = false;
    }
    RecomputeDisplayMapping();
}

void UpdateDeviceSize(int width, int height) {
    DisplayState& d = Display();
    const int oldSurfaceWidth = d.surfaceWidth, oldSurfaceHeight = d.surfaceHeight;
    const int oldDeviceWidth = d.deviceWidth, oldDeviceHeight = d.deviceHeight;
    d.surfaceWidth = d.deviceWidth = width;
    d.surfaceHeight = d.deviceHeight = height;
    Renderer* r = CurrentRenderer();
    // A zero in either dimension means the size has to be looked up: the window is asked and the
    // renderer resized to match. The renderer's own surface size then replaces the window's, while
    // the device size stays as the window gave it.
    if (width == 0 || height == 0) {
        int w = 0, h = 0;
        GetWindowClientSize(w, h);
        d.surfaceWidth = d.deviceWidth = w;
        d.surfaceHeight = d.deviceHeight = h;
        if (r) {
            if (r->ResizeWindow(nullptr, GameWindowHandle(), static_cast<uint32_t>(w),
                                static_cast<uint32_t>(h)) != 0)
                ReportError("Failed to resize renderer window");
            d.surfaceWidth = static_cast<int>(r->surfaceWidth);
            d.surfaceHeight = static_cast<int>(r->surfaceHeight);
        }
        // A minimised window reports nothing; keep the last real size.
        if (d.surfaceWidth == 0 || d.surfaceHeight == 0) {
            d.surfaceWidth = oldSurfaceWidth;
            d.surfaceHeight = oldSurfaceHeight;
        }
        if (d.deviceWidth == 0 || d.deviceHeight == 0) {
            d.deviceWidth = oldDeviceWidth;
            d.deviceHeight = oldDeviceHeight;
        }
    }
    if (r) {
        r->SurfaceChanged();
        EngineConstants().resolution.SetVector2(static_cast<float>(d.surfaceWidth),
                                                static_cast<float>(d.surfaceHeight));
    }
    // The 3D scene takes the aspect of the whole surface, not that of the letterboxed canvas.
    if (d.surfaceHeight > 0) SetScene3DAspect(static_cast<float>(d.surfaceWidth) / d.surfaceHeight);
    if (d.aspectFollowsDevice && d.surfaceHeight > 0)
        d.displayAspect = static_cast<float>(d.surfaceWidth) / d.surfaceHeight;
    // This compares with the sizes saved on entry, so a call that ends with the same surface size
    // leaves the mapping alone.
    if (d.surfaceWidth != oldSurfaceWidth || d.surfaceHeight != oldSurfaceHeight) RecomputeDisplayMapping();
}

void SetScissor(float x1, float y1, float x2, float y2) {
    DisplayState& d = Display();
    d.scissor[0] = x1;
    d.scissor[1] = y1;
    d.scissor[2] = x2;
    d.scissor[3] = y2;
    // Four zeros remove the user scissor. An empty rectangle is sent now, and the next
    // RecomputeDisplayMapping puts the canvas rectangle in its place.
    d.scissorSet = !(x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0);
    if (d.scissorSet)
        ApplyUserScissor();
    else
        SetRendererScissor(0, 0, 0, 0);
}

void SetClearColor(int red, int green, int blue) {
    DisplayState& d = Display();
    // Compared before the clear colour changes, otherwise a matching border would no longer be
    // recognised. A border with a different colour keeps it.
    const bool borderFollows = std::equal(d.clearColour, d.clearColour + 3, d.borderColour);
    ColourFrom(d.clearColour, red, green, blue);
    if (borderFollows) ColourFrom(d.borderColour, red, green, blue);
}

void SetBorderColor(int red, int green, int blue) {
    ColourFrom(Display().borderColour, red, green, blue);
}

} // namespace orbix

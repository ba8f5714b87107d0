/*
 * Picks the border colour for the full clear when either offset shows bars, otherwise the clear
 * colour, and draws the canvas rectangle just when the two colours differ, sparing a needless
 * draw.
 */
#include "CanvasClear.h"

#include <algorithm>

#include "core/FrameState.h"
#include "graphics2d/SpriteDrawing.h"
#include "renderer/Renderer.h"

namespace orbix {

void ClearCanvas(Renderer& r) {
    const DisplayState& d = Display();
    const bool bars = d.offsetX != 0.0f || d.offsetY != 0.0f;
    const float* colour = bars ? d.borderColour : d.clearColour;
    r.ClearRenderTarget(colour[0], colour[1], colour[2], 1.0f);
    if (bars && !std::equal(d.clearColour, d.clearColour + 3, d.borderColour))
        DrawBlankRect(0, 0, static_cast<float>(d.virtualWidth), static_cast<float>(d.virtualHeight),
                      d.clearColour);
}

} // namespace orbix

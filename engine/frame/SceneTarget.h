#pragma once
// The 3D stage below render scale 1: the scene and what is drawn with its camera go into an
// offscreen window layer of the scale × the canvas's pixels, which is then laid over the
// canvas, scaled up with linear filtering. The 2D passes stay on the window at full size.
#include <cstdint>

#include "renderer/RenderTarget.h"

namespace orbix {

class Renderer;

class SceneTarget {
  public:
    // Sends the 3D stage into the target at a render scale below 1 (made, or made anew when
    // its size changed, and cleared to nothing), through a viewport and scissor that put the
    // canvas's part of the scene on it. False, with no target held, at scale 1 or when the
    // renderer cannot make one: then the stage draws straight to the window.
    bool Begin(Renderer& renderer);
    // Back to the window with its viewport and scissor, and the target laid over the canvas.
    void End(Renderer& renderer);
    void Free() { target_.Free(); }

    // The target's size; 0 × 0 while none is held.
    uint32_t Width() const { return target_.Width(); }
    uint32_t Height() const { return target_.Height(); }

  private:
    RenderTarget target_{RenderTarget::Kind::kWindowLayer};
};

} // namespace orbix

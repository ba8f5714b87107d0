#pragma once
// Where a frame's 3D scene is drawn: straight into the window at render scale 1 when the window
// has a depth buffer, else offscreen into a target with a depth buffer of its own:
// - at render scale 1 (a window without a depth buffer, as 2D programs open theirs), while
//   nothing has been drawn on the window since its clear, into a stand-in for the whole window
//   that also takes the back 2D pass, copied over the window pixel for pixel;
// - otherwise into a layer of the scale × the canvas's pixels, laid over what the window
//   holds, scaled up with linear filtering (the 2D passes stay on the window at full size).
// A frame with no objects in the scene draws straight to the window.
#include <cstdint>

#include "renderer/RenderTarget.h"

namespace orbix {

class Renderer;

class SceneTarget {
  public:
    // Before the back 2D pass: binds the stand-in (made, or made anew when the surface's size
    // changed, and cleared as the window is) when this frame can use it. True when bound.
    bool BeginStandIn(Renderer& renderer, bool windowUntouched);
    // At the 3D stage when no stand-in is bound: sends the stage into the layer (made at the
    // scale's size and cleared to nothing), through a viewport and scissor that put the
    // canvas's part of the scene on it. False, with no layer held, when the scene is empty, at
    // scale 1 on a window with a depth buffer, or when the renderer cannot make one: then the
    // stage draws straight to the window.
    bool BeginLayer(Renderer& renderer);
    // Back to the window with its viewport and scissor, and the bound target laid over it.
    void End(Renderer& renderer);
    void Free();

    // Between BeginStandIn and End.
    bool StandingIn() const { return standingIn_; }
    // The size of the target the last frame used; 0 × 0 while none is held.
    uint32_t Width() const { return used_ ? used_->Width() : 0; }
    uint32_t Height() const { return used_ ? used_->Height() : 0; }

  private:
    // The one target this frame uses; the other is freed.
    RenderTarget& Use(RenderTarget& target);

    RenderTarget standIn_{RenderTarget::Kind::kWindowStandIn};
    RenderTarget layer_{RenderTarget::Kind::kWindowLayer};
    RenderTarget* used_ = nullptr;
    bool standingIn_ = false;
};

} // namespace orbix

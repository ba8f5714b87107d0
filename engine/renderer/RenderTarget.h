#pragma once
// An offscreen target on the current renderer with the images it draws into: a depth image
// alone, sampled nearest (a shadow map), or a colour image with a depth buffer of its own that
// stands in for the window and is laid over it afterwards: a window layer
// (kFrameBufferWindowLayer), blended over what the window holds and scaled with linear
// filtering, or a stand-in for all of it (kFrameBufferWindowStandIn), copied over it pixel for
// pixel. Made on demand at a size and made anew only when the size changes; its owner frees it
// before the renderer goes.
#include <cstdint>

#include "renderer/RenderTypes.h"

namespace orbix {

class Renderer;

class RenderTarget {
  public:
    enum class Kind { kDepthImage, kWindowLayer, kWindowStandIn };

    explicit RenderTarget(Kind kind) : kind_(kind) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Holds a target of width × height on the current renderer, made unless one of that size
    // is held already; false, holding nothing, when the renderer cannot make it.
    bool Ensure(uint32_t width, uint32_t height);
    // Frees the target, its images and its vertices; a renderer that is no longer the current
    // one took them with it.
    void Free();
    // Draws go to the target from now on, through a viewport over all of it.
    void Bind() const;
    // A window layer or stand-in laid over the bound target across the rectangle
    // (x1, y1)-(x2, y2) of the 2D projection (y down). Nothing happens without one.
    void DrawLayer(float x1, float y1, float x2, float y2);

    bool IsMade() const { return frameBuffer_ != nullptr; }
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    // The image drawn into: the colour of a window layer or stand-in, the depth of a depth image.
    RendererImage* Image() const { return kind_ == Kind::kDepthImage ? depth_ : colour_; }

  private:
    bool Make(Renderer& renderer);

    Kind kind_;
    Renderer* owner_ = nullptr;
    RendererImage* colour_ = nullptr;
    RendererImage* depth_ = nullptr;
    RendererFrameBuffer* frameBuffer_ = nullptr;
    RendererVertices* layerQuad_ = nullptr;
    RendererPipeline layerPipeline_ = nullptr;
    RendererConstantBindings layerBindings_ = nullptr;
    uint32_t width_ = 0, height_ = 0;
};

// Draws go to the window again, through a viewport over its whole surface.
void BindWindowTarget(Renderer& renderer);

} // namespace orbix

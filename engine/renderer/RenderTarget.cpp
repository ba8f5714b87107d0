#include "renderer/RenderTarget.h"

#include <algorithm>

#include "core/FrameState.h"
#include "renderer/InterleavedLayout.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderLibrary.h"

namespace orbix {

namespace {

constexpr uint32_t kLayerVertexFloats = 5; // position 3, uv 2

} // namespace

bool RenderTarget::Ensure(uint32_t width, uint32_t height) {
    Renderer* r = CurrentRenderer();
    if (frameBuffer_ && owner_ == r && width == width_ && height == height_) return true;
    Free();
    if (!r || width == 0 || height == 0) return false;
    owner_ = r;
    width_ = width;
    height_ = height;
    if (Make(*r)) return true;
    Free();
    return false;
}

bool RenderTarget::Make(Renderer& r) {
    if (kind_ == Kind::kDepthImage)
        return r.CreateDepthImage2D(kImageDepth24, width_, height_, kImageMinNearest | kImageMagNearest,
                                    &depth_) == 0 &&
               r.CreateFrameBuffer(nullptr, depth_, 0, &frameBuffer_) == 0;
    // A stand-in is copied at its own size, so it is sampled nearest: the copy is exact.
    const bool standIn = kind_ == Kind::kWindowStandIn;
    const uint32_t sampling = standIn ? kImageMinNearest | kImageMagNearest : 0;
    const uint32_t role = standIn ? kFrameBufferWindowStandIn : kFrameBufferWindowLayer;
    return r.CreateImage2D(kImageRGBA8, width_, height_, nullptr, kImageRenderTarget | sampling, &colour_) ==
               0 &&
           r.CreateFrameBuffer(colour_, nullptr, kFrameBufferOwnDepth | role, &frameBuffer_) == 0;
}

void RenderTarget::Free() {
    if (owner_ && owner_ == CurrentRenderer()) {
        if (frameBuffer_) owner_->DeleteFrameBuffer(frameBuffer_);
        if (colour_) owner_->DeleteImage(colour_, 1);
        if (depth_) owner_->DeleteImage(depth_, 1);
        if (layerQuad_) owner_->DeleteVertices(layerQuad_);
        owner_->DeletePipeline(&layerPipeline_);
        owner_->ReleaseConstantBindings(&layerBindings_);
    }
    owner_ = nullptr;
    colour_ = depth_ = nullptr;
    frameBuffer_ = nullptr;
    layerQuad_ = nullptr;
    layerPipeline_ = nullptr;
    layerBindings_ = nullptr;
    width_ = height_ = 0;
}

void RenderTarget::Bind() const {
    if (!frameBuffer_) return;
    owner_->BindFrameBuffer(frameBuffer_);
    owner_->SetViewport(0, 0, static_cast<int>(width_), static_cast<int>(height_));
}

void RenderTarget::DrawLayer(float x1, float y1, float x2, float y2) {
    Shader* shader = GetBuiltInShader(BuiltInShader::kTexture);
    if (kind_ == Kind::kDepthImage || !frameBuffer_ || !shader) return;
    Renderer& r = *owner_;
    if (r.CreateVertices(kLayerVertexFloats * sizeof(float), &layerQuad_) != 0) return;
    // The layer's rows run bottom-up, so its top row (v 1) goes to the rectangle's top edge;
    // corners round the rim, as a quad is drawn.
    const float quad[4 * kLayerVertexFloats] = {x1, y1, 0, 0, 1, x1, y2, 0, 0, 0,
                                                x2, y2, 0, 1, 0, x2, y1, 0, 1, 1};
    r.SetVertices(layerQuad_, quad, 4);
    RenderState state;
    state.SetDepth(false, false, kDepthAlways);
    state.SetCull(kCullNone);
    // A layer: the colour drawn into it, then what lies behind as much as still shows through.
    // A stand-in replaces what the window holds.
    state.SetBlend(kind_ == Kind::kWindowLayer, kBlendOne, kBlendSrcAlpha);
    const TextureBinding binding{colour_, nullptr};
    const TextureList textures{&binding, 1};
    r.BindPipeline(
        nullptr, shader, state,
        InterleavedLayout(*shader, kLayerVertexFloats * sizeof(float), kPrimQuads, {.uv = 3 * sizeof(float)}),
        &layerPipeline_);
    if (r.BindShaderConstants(nullptr, shader, {}, {}, &textures, &layerBindings_) == 0)
        r.DrawVertices(nullptr, layerQuad_, 4);
}

void BindWindowTarget(Renderer& renderer) {
    renderer.BindFrameBuffer(nullptr);
    const DisplayState& d = Display();
    renderer.SetViewport(0, 0, d.surfaceWidth, d.surfaceHeight);
}

} // namespace orbix

#include "graphics2d/ImageRenderCopy.h"

#include <algorithm>
#include <vector>

#include "core/FrameState.h"
#include "graphics2d/Image.h"
#include "graphics2d/Sprite.h"
#include "graphics2d/SpriteDrawing.h"
#include "renderer/Renderer.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"

namespace orbix {
namespace {

// Restores the 2D projection however the copy leaves.
class SavedOrtho {
  public:
    SavedOrtho() {
        const float* v = EngineConstants().ortho.Values();
        std::copy_n(v, 16, saved_);
    }
    ~SavedOrtho() { EngineConstants().ortho.SetMatrix4(saved_); }

  private:
    float saved_[16];
};

// A quad over the whole target in clip space. Targets the renderer draws upside down get the
// picture's top row at the bottom of clip space, so the texture reads back top row first.
void WriteCoveringQuad(const Image& source, bool topAtBottom, float* out) {
    const float top = topAtBottom ? -1.0f : 1.0f;
    const float xs[4] = {-1, -1, 1, 1}, ys[4] = {top, -top, top, -top};
    const float us[4] = {source.u0, source.u0, source.u1, source.u1};
    const float vs[4] = {source.v0, source.v1, source.v0, source.v1};
    for (int i = 0; i < 4; ++i) {
        float* v = out + kRimVertex[i] * kVertexFloats;
        v[0] = xs[i], v[1] = ys[i], v[2] = 0;
        v[3] = v[4] = v[5] = v[6] = 1;
        v[7] = us[i], v[8] = vs[i];
    }
}

} // namespace

bool DrawImageInto(Image& source, Image& target) {
    Renderer* r = CurrentRenderer();
    if (!r || !target.Texture() || target.IsSubImage()) return false;
    RendererFrameBuffer* frameBuffer = nullptr;
    if (r->CreateFrameBuffer(target.Texture(), nullptr, 0, &frameBuffer) != 0) return false;
    r->BindFrameBuffer(frameBuffer);
    const auto w = static_cast<uint16_t>(std::min<uint32_t>(target.width, 65535));
    const auto h = static_cast<uint16_t>(std::min<uint32_t>(target.height, 65535));
    r->SetViewport(0, 0, w, h);
    {
        SavedOrtho saved;
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        EngineConstants().ortho.SetMatrix4(identity);
        float quad[kQuadFloats];
        WriteCoveringQuad(source, r->flipRenderTargetY != 0, quad);
        // Replace, not blend: the target takes the source's alpha as it is.
        RenderState state;
        state.SetDepth(false, false, kDepthAlways);
        state.SetScissor(0, 0, w, h);
        Image* const stages[1] = {&source};
        DrawQuadsNow(GetBuiltInShader(BuiltInShader::kTexColor), state, stages, quad, 1);
    }
    r->BindFrameBuffer(nullptr);
    const DisplayState& d = Display();
    r->SetViewport(0, 0, static_cast<uint16_t>(std::clamp(d.surfaceWidth, 0, 65535)),
                   static_cast<uint16_t>(std::clamp(d.surfaceHeight, 0, 65535)));
    r->DeleteFrameBuffer(frameBuffer);
    return true;
}

} // namespace orbix

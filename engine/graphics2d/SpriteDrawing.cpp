#include "graphics2d/SpriteDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/FrameState.h"
#include "graphics2d/Image.h"
#include "renderer/InterleavedLayout.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderLibrary.h"

namespace orbix {
namespace {

// Draws take turns through a ring of buffers: refilling a buffer that a draw still waiting to be
// rasterised reads makes the driver finish everything queued first (8.5 ms of a 20,000-sprite
// frame split into two draws). A game frame makes a dozen or so quad draws.
constexpr int kQuadBufferRing = 16;

struct QuadBuffer {
    RendererVertices* vertices[kQuadBufferRing] = {};
    int next = 0;
    RendererPipeline pipeline = nullptr;
    RendererConstantBindings bindings = nullptr;
    Renderer* owner = nullptr;
};

QuadBuffer& Shared() {
    static QuadBuffer buffer;
    return buffer;
}

bool EnsureBuffer(Renderer& r) {
    QuadBuffer& b = Shared();
    if (b.owner != &r) {
        b = QuadBuffer{};
        b.owner = &r;
    }
    for (RendererVertices*& vertices : b.vertices) {
        if (!vertices && r.CreateVertices(kVertexFloats * sizeof(float), &vertices) != 0) return false;
    }
    return true;
}

} // namespace

QuadDrawStats& QuadStats() {
    static QuadDrawStats stats;
    return stats;
}

void DrawQuadsNow(Shader* shader, const RenderState& state, std::span<Image* const> stages,
                  const float* quads, uint32_t count, const ShaderConstantList& constants) {
    Renderer* r = CurrentRenderer();
    if (!r || !shader || count == 0 || !EnsureBuffer(*r)) return;
    QuadBuffer& b = Shared();
    TextureBinding bindings[kTextureStages];
    uint32_t stageCount = 0;
    for (size_t s = 0; s < stages.size() && s < kTextureStages; ++s) {
        if (stages[s]) bindings[s] = {stages[s]->Texture(), stages[s]->UVBounds()};
        stageCount = static_cast<uint32_t>(s + 1);
    }
    TextureList textures{bindings, stageCount};
    VertexLayout layout =
        InterleavedLayout(*shader, kVertexFloats * sizeof(float), kPrimQuads, kPositionColourUV);
    r->BindPipeline(nullptr, shader, state, layout, &b.pipeline);
    r->BindShaderConstants(nullptr, shader, {}, constants, &textures, &b.bindings);
    for (uint32_t done = 0; done < count; done += kMaxQuadsPerDraw) {
        uint32_t n = std::min(kMaxQuadsPerDraw, count - done);
        RendererVertices* vertices = b.vertices[b.next];
        b.next = (b.next + 1) % kQuadBufferRing;
        r->SetVertices(vertices, quads + static_cast<size_t>(done) * kQuadFloats, n * 4);
        r->DrawVertices(nullptr, vertices, static_cast<int>(n * 4));
        QuadStats().drawCalls++;
        QuadStats().quads += n;
    }
}

bool SetSurfaceScissor(RenderState& state, const float rect[4]) {
    const DisplayState& d = Display();
    if (d.virtualWidth <= 0 || d.virtualHeight <= 0) return false;
    auto toX = [&](float v) {
        return static_cast<int>(std::lround(v / d.virtualWidth * d.usedWidth + d.offsetX));
    };
    auto toY = [&](float v) {
        return static_cast<int>(std::lround(v / d.virtualHeight * d.usedHeight + d.offsetY));
    };
    const int x1 = toX(rect[0]), x2 = toX(rect[2]);
    int top = toY(rect[1]), bottom = toY(rect[3]);
    // Where clip-space y points up the surface's rows count from the bottom.
    const Renderer* r = CurrentRenderer();
    if (r && !r->invertClipY) {
        top = d.surfaceHeight - top;
        bottom = d.surfaceHeight - bottom;
        std::swap(top, bottom);
    }
    // Corners are clamped before the size is taken, so a rectangle hanging off the surface
    // keeps its far edge.
    auto clamp16 = [](int v) { return std::clamp(v, 0, 65535); };
    const int left = clamp16(x1), right = clamp16(x2), low = clamp16(top), high = clamp16(bottom);
    // An empty rectangle would read as "no scissor" to the renderer.
    if (right <= left || high <= low) return false;
    state.SetScissor(static_cast<uint16_t>(left), static_cast<uint16_t>(low),
                     static_cast<uint16_t>(right - left), static_cast<uint16_t>(high - low));
    return true;
}

void DrawBlankRect(float x1, float y1, float x2, float y2, const float colour[3]) {
    const float xs[4] = {x1, x1, x2, x2}, ys[4] = {y1, y2, y1, y2};
    float quad[kQuadFloats] = {};
    for (int i = 0; i < 4; ++i) {
        float* v = quad + kRimVertex[i] * kVertexFloats;
        v[0] = xs[i], v[1] = ys[i];
        v[3] = colour[0], v[4] = colour[1], v[5] = colour[2], v[6] = 1.0f;
    }
    RenderState state;
    state.bits &= ~(RenderState::kDepthTestOn | RenderState::kDepthWriteOn);
    state.SetCull(kCullNone);
    Image* const untextured[1] = {nullptr};
    DrawQuadsNow(GetBuiltInShader(BuiltInShader::kColor), state, untextured, quad, 1);
}

void ReleaseQuadBuffers() {
    QuadBuffer& b = Shared();
    if (b.owner && b.owner == CurrentRenderer()) {
        for (RendererVertices* vertices : b.vertices)
            if (vertices) b.owner->DeleteVertices(vertices);
        b.owner->DeletePipeline(&b.pipeline);
        b.owner->ReleaseConstantBindings(&b.bindings);
    }
    b = QuadBuffer{};
}

} // namespace orbix

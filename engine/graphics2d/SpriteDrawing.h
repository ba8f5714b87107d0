#pragma once
// The one path by which 2D quads reach the renderer: pipeline, texture stages, vertices, a
// quad draw. Sprites drawn alone, sprite batches and text characters all go through it.
#include <cstdint>
#include <span>

#include "renderer/RenderTypes.h"

namespace orbix {

class Image;
class Shader;

inline constexpr int kQuadFloats = 36; // 4 vertices × (position 3, colour 4, uv 2)
inline constexpr int kVertexFloats = 9;

// A quad's corners are named top-left, bottom-left, top-right, bottom-right (0-3) and stored
// round the rim, as a quad is drawn: corner i is vertex kRimVertex[i]. The quad is split on the
// diagonal from top-left to bottom-right, and the software rasteriser fills a quad drawn from
// unindexed vertices far faster than two triangles or an indexed quad.
inline constexpr int kRimVertex[4] = {0, 1, 3, 2};

// Quads per draw: a larger batch is drawn in parts, each from its own buffer of the ring.
inline constexpr uint32_t kMaxQuadsPerDraw = 12001;

// Draws `count` quads (kQuadFloats floats each) with the shader, state, texture stages and any
// per-draw constants. The stages are the caller's, so a draw builds no list of its own.
void DrawQuadsNow(Shader* shader, const RenderState& state, std::span<Image* const> stages,
                  const float* quads, uint32_t count, const ShaderConstantList& constants = {});

// Makes the canvas rectangle (x1, y1)-(x2, y2), in virtual units, the state's own scissor, in
// pixels of the screen's drawing surface (not of the window, which may count fewer). False
// when nothing of it lies on the surface: then nothing may be drawn.
bool SetSurfaceScissor(RenderState& state, const float rect[4]);

// Draws an untextured rectangle in virtual screen coordinates (no view offset or zoom) that
// neither tests nor writes depth, so whatever is drawn after it shows in front.
void DrawBlankRect(float x1, float y1, float x2, float y2, const float colour[3]);

// Draw statistics since the last reset: draw calls and quads.
struct QuadDrawStats {
    uint32_t drawCalls = 0;
    uint32_t quads = 0;
};
QuadDrawStats& QuadStats();

// Releases the shared vertex buffer (reset and shutdown).
void ReleaseQuadBuffers();

} // namespace orbix

/*
 * Collects camera-facing quads in memory and draws them with one indexed call. A batch runs in the
 * order Begin, AddQuad for each particle, Submit. The vertices are uploaded at each draw, while
 * the indices depend only on the quad number and are kept between draws. The renderer objects
 * belong to the renderer that was current when they were made and are dropped when another one
 * takes over.
 */
#include "scene3d/particles/ParticleBatch3D.h"

#include <algorithm>

#include "core/CpuTime.h"
#include "renderer/InterleavedLayout.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "scene3d/particles/Particles3DFrame.h"

namespace orbix {
namespace {

// 16-bit indices reach vertex 65535: rings of up to 16384 particles.
constexpr uint32_t kShortIndexQuads = 65540 / 4;

template <class Index> std::vector<Index> QuadIndices(uint32_t quads) {
    std::vector<Index> indices(static_cast<size_t>(quads) * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        const Index b = static_cast<Index>(q * 4);
        Index* i = &indices[static_cast<size_t>(q) * 6];
        // Two triangles share the edge between corners 1 and 2: quad 0 gives 0 1 2, 2 1 3 and quad
        // 1 gives 4 5 6, 6 5 7. The corner order in AddQuad must match.
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b + 2, i[4] = b + 1, i[5] = b + 3;
    }
    return indices;
}

} // namespace

ParticleBatch3D::ParticleBatch3D() : viewProj_(kConstantBuiltIn, kBuiltInViewProj) {}

ParticleBatch3D::~ParticleBatch3D() {
    // The buffer is released only through the renderer that made it, and only while that one is
    // still current; otherwise the stored pointer is not followed.
    if (buffer_ && owner_ == CurrentRenderer()) owner_->DeleteVertices(buffer_);
}

// Sets the room for the batch. AddQuad does no bounds check, so at most `poolSize` quads may
// follow before the next Begin.
void ParticleBatch3D::Begin(uint32_t poolSize) {
    poolSize_ = poolSize;
    const size_t needed = static_cast<size_t>(poolSize) * kParticleQuadFloats;
    if (vertices_.size() < needed) vertices_.resize(needed);
    quads_ = 0;
}

void ParticleBatch3D::AddQuad(Vec3 c, float half, const float colour[4], Vec3 right, Vec3 up,
                              const ParticleUV& uv) {
    const Vec3 r = right * half, u = up * half;
    // Upper left, lower left, upper right, lower right. With the index order above, both triangles
    // run counterclockwise as the camera sees them, which back-face culling relies on.
    const Vec3 corners[4] = {c + u - r, c - u - r, c + u + r, c + r - u};
    const float us[4] = {uv.u0, uv.u0, uv.u1, uv.u1}, vs[4] = {uv.v0, uv.v1, uv.v0, uv.v1};
    float* v = &vertices_[static_cast<size_t>(quads_) * kParticleQuadFloats];
    for (int i = 0; i < 4; ++i, v += kParticleVertexFloats) {
        v[0] = corners[i].x, v[1] = corners[i].y, v[2] = corners[i].z;
        v[3] = colour[0], v[4] = colour[1], v[5] = colour[2], v[6] = colour[3];
        v[7] = us[i], v[8] = vs[i];
    }
    ++quads_;
}

bool ParticleBatch3D::PrepareBuffers(Renderer& renderer) {
    if (owner_ != &renderer) {
        // A new renderer: the old one's buffers went with it.
        owner_ = &renderer;
        buffer_ = nullptr;
        pipeline_ = bindings_ = nullptr;
        // Zero forces the index upload below to run again for the new buffer.
        indexedQuads_ = 0;
    }
    if (!buffer_ && renderer.CreateVertices(kParticleVertexFloats * sizeof(float), &buffer_) != 0)
        return false;
    if (indexedQuads_ < poolSize_) {
        // The index buffer covers the whole ring and is rebuilt only when the ring grows.
        const int status =
            poolSize_ < kShortIndexQuads
                ? renderer.SetIndices(buffer_, QuadIndices<uint16_t>(poolSize_).data(), poolSize_ * 6)
                : renderer.SetIndicesInt(buffer_, QuadIndices<uint32_t>(poolSize_).data(), poolSize_ * 6);
        if (status != 0) return false;
        // Recorded only after a successful upload, so a failed one is tried again at the next
        // Submit.
        indexedQuads_ = poolSize_;
    }
    return true;
}

bool ParticleBatch3D::Submit(Shader* shader, const RenderState& state, const TextureBinding& texture,
                             const Mat4& viewProj) {
    Renderer* renderer = CurrentRenderer();
    if (quads_ == 0 || !shader || !renderer) return false;
    const double started = ThreadCpuSeconds();
    if (!PrepareBuffers(*renderer)) return false;
    viewProj_.SetMatrix4(viewProj.m.data());
    ShaderConstantValue* constants[] = {&viewProj_};
    const TextureList textures{&texture, texture.image ? 1u : 0u};
    // Only the filled front part is sent and drawn: three live particles in a ring of 32 use 12
    // vertices and 18 indices, although the index buffer covers all 32.
    renderer->SetVertices(buffer_, vertices_.data(), quads_ * 4);
    renderer->BindPipeline(
        nullptr, shader, state,
        InterleavedLayout(*shader, kParticleVertexFloats * sizeof(float), kPrimTriangles, kPositionColourUV),
        &pipeline_);
    renderer->BindShaderConstants(nullptr, shader, {}, {constants, 1}, &textures, &bindings_);
    renderer->DrawVertices(nullptr, buffer_, static_cast<int>(quads_ * 6));
    Particles3DDrawStats& stats = Particles3DStats();
    stats.drawCalls++;
    stats.particles += quads_;
    stats.rendererSeconds += ThreadCpuSeconds() - started;
    return true;
}

} // namespace orbix

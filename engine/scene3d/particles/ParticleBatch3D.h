#pragma once
// The quads of one emitter's live particles and the renderer buffers they are drawn from:
// 36-byte vertices (position, colour, uv), four per particle, six indices per particle, one
// draw call per emitter.
#include <cstdint>
#include <vector>

#include "core/Math3D.h"
#include "renderer/RenderTypes.h"
#include "renderer/ShaderConstants.h"

namespace orbix {

class Shader;
class Renderer;

inline constexpr uint32_t kParticleVertexFloats = 9;
inline constexpr uint32_t kParticleQuadFloats = 4 * kParticleVertexFloats;

// The part of a texture the quads show.
struct ParticleUV {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class ParticleBatch3D {
  public:
    ParticleBatch3D();
    ~ParticleBatch3D();
    ParticleBatch3D(const ParticleBatch3D&) = delete;
    ParticleBatch3D& operator=(const ParticleBatch3D&) = delete;

    // Starts a batch for a ring of `poolSize` particles (the storage grows, never shrinks).
    void Begin(uint32_t poolSize);
    // A quad of half size `half` around `centre`, spanned by the camera's right and up.
    void AddQuad(Vec3 centre, float half, const float colour[4], Vec3 right, Vec3 up, const ParticleUV& uv);
    uint32_t QuadCount() const { return quads_; }
    const float* Vertices() const { return vertices_.data(); }

    // Draws the batch in one call; false when there was nothing to draw or no renderer.
    bool Submit(Shader* shader, const RenderState& state, const TextureBinding& texture,
                const Mat4& viewProj);

  private:
    bool PrepareBuffers(Renderer& renderer);

    std::vector<float> vertices_;
    uint32_t quads_ = 0;
    uint32_t poolSize_ = 0;
    uint32_t indexedQuads_ = 0; // quads the index buffer covers
    Renderer* owner_ = nullptr;
    RendererVertices* buffer_ = nullptr;
    RendererPipeline pipeline_ = nullptr;
    RendererConstantBindings bindings_ = nullptr;
    ShaderConstantValue viewProj_;
};

} // namespace orbix

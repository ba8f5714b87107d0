#pragma once
// One drawable part of an object: its geometry (shared with instances), 16 texture stages,
// its shader choice and the per-mesh shader values (UV transforms, lights).
#include <cstdint>
#include <memory>
#include <string>

#include "renderer/MeshShaderSelection.h"
#include "renderer/ShaderConstants.h"
#include "scene3d/MeshGeometry.h"

namespace orbix {

inline constexpr int kMeshTextureStages = 16;

struct MeshTextureStage {
    uint32_t imageId = 0;
    float offsetU = 0, offsetV = 0, scaleU = 1, scaleV = 1;
};

// The light arrays of one kind (vertex or pixel) of one mesh.
struct MeshLightArrays {
    std::unique_ptr<ShaderConstantArray> position, colour;
    int count = 0;
};

class Mesh {
  public:
    enum Flags : uint32_t {
        kSkinned = 2,
        kLightMap = 4,
        kNormalMap = 8,
        kVisible = 16,
        kCollision = 32,
        kCastsShadow = 64,
        kUVTransform = 128,
    };

    explicit Mesh(std::shared_ptr<MeshGeometry> geometry);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Settings of another mesh (name, flags, textures, shader, UV values); not its geometry.
    void CopySettingsFrom(const Mesh& other);

    bool HasFlag(uint32_t f) const { return (flags & f) != 0; }
    void SetFlag(uint32_t f, bool on) { flags = on ? flags | f : flags & ~f; }

    void SetImage(int stage, uint32_t imageId);
    void SetUVOffset(int stage, float u, float v);
    void SetUVScale(int stage, float u, float v);
    void SetNormalMapScale(float u, float v);
    void SetUserShader(uint32_t shaderId);
    uint32_t UserShaderId() const { return userShaderId_; }

    // The shader to draw with (null: skip the draw) and its vertex layout.
    Shader* SelectShader(const MeshShaderDesc& desc, const MeshLighting& lighting, uint32_t objectId,
                         Shader* defaultShader);
    const VertexLayout& Layout() const { return layout_; }
    // The shadow caster's shader and layout.
    Shader* SelectShadowShader(bool alphaMask, uint32_t objectId);
    const VertexLayout& ShadowLayout() const { return shadowLayout_; }

    // Per-mesh shader values gathered for a draw (UV transforms, normal scale, lights).
    void GatherConstants(std::vector<ShaderConstantValue*>& out);
    // Writes the chosen lights; each array holds (x, y, z, radius²) and (r, g, b, 0).
    void SetLights(MeshLightArrays& arrays, const float* positions, const float* colours, int count);
    MeshLightArrays vertexLights, pixelLights;

    std::shared_ptr<MeshGeometry> geometry;
    std::string name;
    uint32_t flags = kVisible | kCollision | kCastsShadow;
    MeshTextureStage stages[kMeshTextureStages];
    float normalScale[2] = {1, 1};

  private:
    void RefreshUVValues();
    void RefreshUserShader();

    MeshShaderChoice choice_;
    VertexLayout layout_;
    const Shader* layoutShader_ = nullptr;
    uint32_t layoutVersion_ = 0;
    Shader* shadowShader_ = nullptr;
    VertexLayout shadowLayout_;
    uint32_t shadowLayoutVersion_ = 0;

    uint32_t userShaderId_ = 0;
    Shader* boundUser_ = nullptr; // the registry's shader when last looked up
    std::unique_ptr<ShaderConstantValue> uvValues_[kTextureStages];
    std::unique_ptr<ShaderConstantValue> normalScaleValue_;
};

} // namespace orbix

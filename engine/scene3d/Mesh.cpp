/*
 * Keeps one mesh's texture transforms, lights and shader choice ready for drawing. The setters
 * store plain numbers and mirror them into owned shader values, which GatherConstants hands out as
 * raw pointers for a draw. SelectShader and SelectShadowShader pick a shader and rebuild its
 * vertex layout only when the shader or the geometry's version calls for it. A user shader is held
 * by id and looked up again before use, because it may be deleted between draws.
 */
#include "scene3d/Mesh.h"

#include "renderer/Shader.h"
#include "renderer/ShaderLibrary.h"
#include "renderer/ShaderRegistry.h"
#include <orbix/Shaders.h>

namespace orbix {

Mesh::Mesh(std::shared_ptr<MeshGeometry> g) : geometry(std::move(g)) {}

Mesh::~Mesh() {
    // Must come before the release: if the user shader has been deleted, this empties choice_, so
    // ReleaseMeshShaders is not handed freed pointers.
    RefreshUserShader();
    ReleaseMeshShaders(choice_);
}

void Mesh::CopySettingsFrom(const Mesh& other) {
    name = other.name;
    flags = other.flags;
    for (int s = 0; s < kMeshTextureStages; ++s)
        stages[s] = other.stages[s];
    normalScale[0] = other.normalScale[0];
    normalScale[1] = other.normalScale[1];
    // Only the id is copied; this mesh drops its old choice and binds the new shader at its next
    // SelectShader.
    SetUserShader(other.userShaderId_);
    RefreshUVValues();
    if (normalScaleValue_ || other.normalScaleValue_) SetNormalMapScale(normalScale[0], normalScale[1]);
}

void Mesh::SetImage(int stage, uint32_t imageId) {
    if (stage < 0 || stage >= kMeshTextureStages) return;
    stages[stage].imageId = imageId;
}

void Mesh::SetUVOffset(int stage, float u, float v) {
    if (stage < 0 || stage >= kMeshTextureStages) return;
    stages[stage].offsetU = u;
    stages[stage].offsetV = v;
    RefreshUVValues();
}

void Mesh::SetUVScale(int stage, float u, float v) {
    if (stage < 0 || stage >= kMeshTextureStages) return;
    stages[stage].scaleU = u;
    stages[stage].scaleV = v;
    RefreshUVValues();
}

// A single stage that differs from offset 0 and scale 1 gives all kTextureStages a value, so
// untouched stages hold the identity (1, 1, 0, 0). A stage with scale 2, 2 and offset 0.5, 0 holds
// (2, 2, 0.5, 0). Once every stage is back at its defaults, the values are freed and the flag is
// cleared.
void Mesh::RefreshUVValues() {
    bool any = false;
    for (const MeshTextureStage& s : stages)
        any = any || s.offsetU != 0 || s.offsetV != 0 || s.scaleU != 1 || s.scaleV != 1;
    SetFlag(kUVTransform, any);
    for (int s = 0; s < kTextureStages; ++s) {
        if (!any) {
            uvValues_[s].reset();
            continue;
        }
        if (!uvValues_[s])
            uvValues_[s] = std::make_unique<ShaderConstantValue>(kConstantBuiltIn, kBuiltInUVBounds0 + s);
        const MeshTextureStage& st = stages[s];
        uvValues_[s]->SetVector4(st.scaleU, st.scaleV, st.offsetU, st.offsetV);
    }
}

void Mesh::SetNormalMapScale(float u, float v) {
    normalScale[0] = u;
    normalScale[1] = v;
    if (!normalScaleValue_)
        normalScaleValue_ = std::make_unique<ShaderConstantValue>(kConstantBuiltIn, kBuiltInNormalScale);
    normalScaleValue_->SetVector2(u, v);
}

void Mesh::SetUserShader(uint32_t shaderId) {
    RefreshUserShader();
    userShaderId_ = shaderId;
    // Back to the generated shader (or the caller's default) on the next draw.
    ReleaseMeshShaders(choice_);
    boundUser_ = nullptr;
}

// Compares the remembered pointer with the registry's present answer without dereferencing it,
// since it may already dangle.
void Mesh::RefreshUserShader() {
    if (!boundUser_) return;
    Shader* now = userShaderId_ ? ShaderRegistry().Find(userShaderId_) : nullptr;
    if (now == boundUser_) return;
    // The user shader was deleted by command, and with it every final shader made from it:
    // forget them without releasing freed shaders.
    if (choice_.chosen == boundUser_) choice_ = {};
    boundUser_ = nullptr;
}

Shader* Mesh::SelectShader(const MeshShaderDesc& desc, const MeshLighting& lighting, uint32_t objectId,
                           Shader* defaultShader) {
    RefreshUserShader();
    Shader* wanted = userShaderId_ ? ShaderRegistry().Find(userShaderId_) : defaultShader;
    // Binds only while no choice is held, so the reference is not taken again on every draw. For a
    // default shader boundUser_ stays null.
    if (wanted && !boundUser_ && !choice_.chosen) {
        wanted->AddRef();
        choice_.chosen = wanted;
        if (userShaderId_) boundUser_ = wanted;
    }
    bool layoutStale = false;
    Shader* shader = SelectMeshShader(choice_, desc, lighting, layoutStale);
    if (!shader) return nullptr;
    if (layoutStale || layoutShader_ != shader || layoutVersion_ != geometry->version) {
        layout_ = BuildVertexLayout(*shader, geometry->layoutAttributes, geometry->stride,
                                    geometry->primitive, objectId);
        layoutShader_ = shader;
        layoutVersion_ = geometry->version;
    }
    return shader;
}

Shader* Mesh::SelectShadowShader(bool alphaMask, uint32_t objectId) {
    Shader* shader = GetShadowShader(alphaMask);
    if (!shader) return nullptr;
    if (shader != shadowShader_ || shadowLayoutVersion_ != geometry->version) {
        shadowLayout_ = BuildVertexLayout(*shader, geometry->layoutAttributes, geometry->stride,
                                          geometry->primitive, objectId);
        shadowShader_ = shader;
        shadowLayoutVersion_ = geometry->version;
    }
    return shader;
}

// The mesh keeps ownership of the pointers appended here. A later SetLights or UV change can free
// them, so the list must be used before that.
void Mesh::GatherConstants(std::vector<ShaderConstantValue*>& out) {
    if (HasFlag(kUVTransform)) {
        for (auto& v : uvValues_)
            if (v) out.push_back(v.get());
    }
    if (normalScaleValue_ && HasFlag(kNormalMap) && stages[2].imageId) out.push_back(normalScaleValue_.get());
    for (MeshLightArrays* arrays : {&vertexLights, &pixelLights}) {
        if (arrays->count == 0) continue;
        out.push_back(arrays->position.get());
        out.push_back(arrays->colour.get());
    }
}

// Both inputs must hold 4 × count floats. Going from 3 lights to 2 rebuilds the arrays; going from
// 2 to 3 keeps them and rewrites all three elements.
void Mesh::SetLights(MeshLightArrays& arrays, const float* positions, const float* colours, int count) {
    // A shrinking list gets fresh arrays, so no stale element outlives its light.
    if (count < arrays.count || count == 0) {
        arrays.position.reset();
        arrays.colour.reset();
    }
    arrays.count = count;
    if (count == 0) return;
    // The address decides the kind, so callers must pass this mesh's own vertexLights or
    // pixelLights.
    const bool vertex = &arrays == &vertexLights;
    if (!arrays.position) {
        arrays.position = std::make_unique<ShaderConstantArray>(
            kConstantBuiltIn, vertex ? kBuiltInVSLightPos : kBuiltInPSLightPos);
        arrays.colour = std::make_unique<ShaderConstantArray>(
            kConstantBuiltIn, vertex ? kBuiltInVSLightColor : kBuiltInPSLightColor);
    }
    for (int i = 0; i < count; ++i) {
        arrays.position->SetElement(static_cast<uint32_t>(i), kConstantVec4, positions + 4 * i);
        arrays.colour->SetElement(static_cast<uint32_t>(i), kConstantVec4, colours + 4 * i);
    }
}

} // namespace orbix

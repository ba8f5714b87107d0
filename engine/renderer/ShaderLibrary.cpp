/*
 * Finds or makes the engine's own shaders. One shared ShaderSet owns the built-in shaders, made
 * together by CreateBuiltInShaders, and the shadow shaders, made on request. Mesh and final
 * shaders are not owned here: they are looked up by key in the engine-wide Shader list and made by
 * the renderer when absent. GetFinalShader derives its shaders from a base and prepares the
 * variants for other pixel-light counts at the same time.
 */
#include "renderer/ShaderLibrary.h"

#include <iterator>
#include <memory>

#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"

namespace orbix {

namespace {

struct ShaderSet {
    std::unique_ptr<Shader> builtIn[static_cast<int>(BuiltInShader::kCount)];
    std::unique_ptr<Shader> shadow[2];     // plain, alpha mask
    std::unique_ptr<Shader> shadowBone[2]; // plain, alpha mask
    // Bones the cached shader was built for; 0 while there is none.
    uint32_t shadowBoneCount[2] = {0, 0};
};

ShaderSet& Shaders() {
    static ShaderSet set;
    return set;
}

} // namespace

bool CreateBuiltInShaders(Renderer& renderer) {
    using Factory = Shader* (Renderer::*)();
    // Must follow the order of BuiltInShader, since GetBuiltInShader uses the enum value as the
    // index. The assertion below compares only the counts, so two swapped entries would go
    // unnoticed.
    const Factory factories[] = {&Renderer::MakeColorShader,
                                 &Renderer::MakeTexColorShader,
                                 &Renderer::MakeTextureShader,
                                 &Renderer::MakeFontShader,
                                 &Renderer::MakeQuadShader,
                                 &Renderer::Make3DParticlesTexShader,
                                 &Renderer::Make3DParticlesColorShader};
    static_assert(std::size(factories) == static_cast<size_t>(BuiltInShader::kCount));
    bool allMade = true;
    size_t i = 0;
    for (Factory factory : factories) {
        auto& slot = Shaders().builtIn[i++];
        slot.reset((renderer.*factory)());
        // A failed shader leaves its slot null while the rest are still made; GetBuiltInShader
        // then returns null for that one.
        if (!slot) allMade = false;
    }
    return allMade;
}

void DeleteBuiltInShaders() {
    ShaderSet& set = Shaders();
    for (auto& s : set.builtIn)
        s.reset();
    for (int i = 0; i < 2; ++i) {
        set.shadow[i].reset();
        set.shadowBone[i].reset();
        set.shadowBoneCount[i] = 0;
    }
}

Shader* GetBuiltInShader(BuiltInShader which) {
    return Shaders().builtIn[static_cast<int>(which)].get();
}

Shader* GetShadowShader(bool alphaMask) {
    Renderer* renderer = CurrentRenderer();
    auto& cached = Shaders().shadow[alphaMask ? 1 : 0];
    if (!cached && renderer) {
        cached.reset(alphaMask ? renderer->MakeShadowAlphaMaskShader() : renderer->MakeShadowShader());
    }
    return cached.get();
}

Shader* GetShadowBoneShader(bool alphaMask, uint32_t boneCount) {
    Renderer* renderer = CurrentRenderer();
    const int i = alphaMask ? 1 : 0;
    auto& cached = Shaders().shadowBone[i];
    // A shader built for 30 bones also serves 20, but a request for 50 replaces it, and pointers
    // handed out earlier are then dead. If making fails, the count returns to 0 and the next call
    // tries again.
    if ((!cached || boneCount > Shaders().shadowBoneCount[i]) && renderer) {
        cached.reset();
        cached.reset(alphaMask ? renderer->MakeShadowBoneAlphaMaskShader(boneCount)
                               : renderer->MakeShadowBoneShader(boneCount));
        Shaders().shadowBoneCount[i] = cached ? boneCount : 0;
    }
    return cached.get();
}

Shader* GetMeshShader(const MeshShaderDesc& mesh) {
    const uint32_t key = MeshShaderKey(mesh);
    for (Shader* s = Shader::First(); s; s = s->Next()) {
        // Final shaders get their keys from another function and could match by chance, so shaders
        // with a base are passed over.
        if (!s->baseShader && s->key == key) return s;
    }
    Renderer* renderer = CurrentRenderer();
    if (!renderer) return nullptr;
    Shader* made = renderer->MakeMeshShader(mesh);
    // Without its key, the next search would miss this shader and make another.
    if (made) made->key = key;
    return made;
}

namespace {

Shader* FindFinalShader(const Shader* base, uint32_t key) {
    for (Shader* s = Shader::First(); s; s = s->Next()) {
        if (s->baseShader == base && s->key == key) return s;
    }
    return nullptr;
}

Shader* MakeFinalShader(Renderer& renderer, Shader* base, const FinalShaderKeyInput& in,
                        bool directionalInPixel) {
    const bool shadow = in.shadowsOn && in.shadowMode != 0 && in.receivesShadow;
    Shader* made = renderer.MakeFinalShader(base, in.shadowsOn, in.vertexLights, in.pixelLights, shadow,
                                            directionalInPixel);
    if (!made) return nullptr;
    made->key = FinalShaderKey(in);
    if (!base->HasFlag(kShaderDeleting)) base->AddDerived(made);
    // Connects the base's named constants to the matching uniforms of the new shader. The base
    // keeps ownership and only the address is passed on; a name the new shader lacks gives slot -1
    // and is skipped.
    for (const auto& [name, constant] : base->NamedConstants()) {
        int slot = made->FindUniformSlot(name);
        if (slot >= 0) renderer.SetShaderConstantSource(made, static_cast<uint32_t>(slot), constant.get());
    }
    return made;
}

} // namespace

Shader* GetFinalShader(Shader* base, bool shadowsOn, int vertexLights, int pixelLights, bool receivesShadow,
                       bool directionalInPixel) {
    Renderer* renderer = CurrentRenderer();
    if (!base || !renderer) return nullptr;
    // Fog and shadow settings are read from the engine at each call and go into the key input, so
    // changing them can select a different shader.
    const EngineShaderConstants& c = EngineConstants();
    FinalShaderKeyInput in;
    in.vertexLights = vertexLights;
    in.pixelLights = pixelLights;
    in.fogOn = c.fogOn;
    in.fogSingleColour = c.fogSingleColour;
    in.shadowsOn = shadowsOn;
    in.receivesShadow = receivesShadow;
    in.shadowMode = c.shadowMode;
    in.shadowSmoothing = c.shadowSmoothing;
    if (Shader* found = FindFinalShader(base, FinalShaderKey(in))) return found;
    Shader* made = MakeFinalShader(*renderer, base, in, directionalInPixel);
    if (!made) return nullptr;
    // An object's pixel-light count changes as it moves among lamps. Its other counts are made
    // now, so a long-running program meets no new shader (and no driver memory for one) the
    // first time a rare count comes up, perhaps an hour in.
    for (int count = 0; count <= kMaxPixelLights; ++count) {
        FinalShaderKeyInput sibling = in;
        sibling.pixelLights = count;
        // The requested count comes round too, but is found by the key just set. A sibling that
        // fails does not affect the result and is tried again when its own count is requested.
        if (!FindFinalShader(base, FinalShaderKey(sibling)))
            MakeFinalShader(*renderer, base, sibling, directionalInPixel);
    }
    return made;
}

} // namespace orbix

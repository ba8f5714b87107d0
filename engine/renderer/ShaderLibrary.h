#pragma once
// The engine's own shaders: the built-in set made at start-up, the cached shadow casters,
// and the shared generated mesh and final shaders.
#include <cstdint>

#include "renderer/MeshShaderDesc.h"

namespace orbix {

class Shader;
class Renderer;

enum class BuiltInShader {
    kColor,
    kTexColor,
    kTexture, // TexColor for white quads
    kFont,
    kQuad,
    kParticlesTex,
    kParticlesColor,
    kCount,
};

// Makes the built-in set on `renderer`; false when one of them failed to compile.
bool CreateBuiltInShaders(Renderer& renderer);
// Deletes the built-in set and the cached shadow casters (before the renderer goes).
void DeleteBuiltInShaders();
Shader* GetBuiltInShader(BuiltInShader which);

// Shadow casters, made on first use; bone variants are re-made for a larger bone count.
Shader* GetShadowShader(bool alphaMask);
Shader* GetShadowBoneShader(bool alphaMask, uint32_t boneCount);

// A generated mesh shader for the description, shared by key (made when none exists).
Shader* GetMeshShader(const MeshShaderDesc& mesh);
// The final shader of a template for the light counts and the engine-wide shadow and fog
// settings, shared by key. `directionalInPixel`: the mesh uses a normal map.
Shader* GetFinalShader(Shader* base, bool shadowsOn, int vertexLights, int pixelLights, bool receivesShadow,
                       bool directionalInPixel);

} // namespace orbix

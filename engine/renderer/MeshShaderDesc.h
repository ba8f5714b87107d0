#pragma once
// What a mesh and its object ask of a generated shader. The 3D code fills it from the mesh's
// attributes, textures and the object's settings; the key below names the shader it gets.
#include <cstdint>

namespace orbix {

// The most lights a mesh is lit by per vertex and per pixel.
inline constexpr int kMaxVertexLights = 8;
inline constexpr int kMaxPixelLights = 4;

struct MeshShaderDesc {
    bool hasNormals = false;
    bool lightMode = false; // the object's light mode
    bool normalMap = false; // texture 2 is a normal map
    bool hasTangentAndBinormal = false;
    int boneCount = 0; // > 0: skinned mesh on an object with a skeleton
    bool hasUV = false;
    bool hasUV1 = false;
    bool hasColors = false;
    bool fog = false; // the object's fog mode is on and fog is on
    bool alphaMask = false;
    bool texture0 = false, texture1 = false;
    bool texture1LightMap = false;
    // The texture uses a sub-rectangle of its root texture (needs its bounds uniform).
    bool texture0SubRect = false, texture1SubRect = false, texture2SubRect = false;
    // The object's colour is opaque white and it emits nothing, so the pixel shader leaves out
    // the multiply and add that would change nothing: a software rasteriser pays for each.
    bool plainColour = false;

    bool Lit() const { return hasNormals && lightMode; }
    bool NormalMapped() const { return Lit() && normalMap; }
};

uint32_t MeshShaderKey(const MeshShaderDesc& desc);

// The final-shader key for the given light counts and shadow settings.
struct FinalShaderKeyInput {
    int vertexLights = 0;
    int pixelLights = 0;
    bool fogOn = false;
    bool fogSingleColour = false;
    bool shadowsOn = false;      // engine-wide
    bool receivesShadow = false; // the object
    int shadowMode = 0;          // 0-3
    int shadowSmoothing = 0;     // 0-4
};
uint32_t FinalShaderKey(const FinalShaderKeyInput& in);

} // namespace orbix

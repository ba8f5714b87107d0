#pragma once
// GLSL text of every shader the engine writes itself, and the preparation of user text.
// Nothing here touches the device; the back end compiles what these functions return.
#include <cstdint>
#include <string>

#include "renderer/MeshShaderDesc.h"

namespace orbix {

// Builds shader text a line at a time: each line is appended with a newline.
struct Lines {
    std::string text;
    Lines& operator<<(const std::string& line) {
        text += line;
        text += '\n';
        return *this;
    }
};

struct ShaderSourcePair {
    std::string vertex;
    std::string pixel;
};

extern const char* const kFullScreenVertexSource;
extern const char* const kSpriteVertexSource;

ShaderSourcePair ColorShaderSource();
ShaderSourcePair TexColorShaderSource();
ShaderSourcePair TextureShaderSource();
ShaderSourcePair FontShaderSource();
ShaderSourcePair ShadowShaderSource(bool alphaMask);
ShaderSourcePair ShadowBoneShaderSource(bool alphaMask, uint32_t boneCount);
ShaderSourcePair ParticlesTexShaderSource();
ShaderSourcePair ParticlesColorShaderSource();
ShaderSourcePair QuadShaderSource();
ShaderSourcePair SkyBoxShaderSource(bool withSun);

// Dual-quaternion skinning shared by the bone shadow casters and the mesh shader: the
// transformDQ function, and the main-body lines that blend the bones into q1, q2 and pos.
std::string TransformDQFunction();
std::string BoneBlendLines();

// The mesh shader for a description; `flags` receives the template flags it calls for.
ShaderSourcePair MeshShaderSource(const MeshShaderDesc& mesh, uint32_t* flags);

struct FinalShaderOptions {
    uint32_t templateFlags = 0; // which of the three functions the template calls
    int vertexLights = 0;       // already clamped to 0..8
    int pixelLights = 0;        // already clamped to 0..4
    bool shadow = false;
    bool directionalInPixel = false;
    int shadowMode = 0;
    int shadowSmoothing = 0;
    bool fogOn = false;
    bool fogSingleColour = false;
    bool supportsShadowMapping = true;
};
// The template's sources with the lighting, shadow and fog functions appended.
ShaderSourcePair FinalShaderSource(const ShaderSourcePair& base, const FinalShaderOptions& options);

// User text: adds "#version 110" when absent and strips precision qualifiers. Returns the
// template flags the text calls for (0x400 fog, 0x800 pixel lighting, 0x1000 vertex lighting).
uint32_t PrepareUserShaderSource(ShaderSourcePair& source);
// True when either text begins with the SPIR-V magic number.
bool IsSpirvSource(const std::string& text);

} // namespace orbix

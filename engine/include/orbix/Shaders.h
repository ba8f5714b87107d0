#pragma once
// User shaders by ID: GLSL vertex and pixel (fragment) shaders for objects, sprites and
// full-screen passes, and the values of their uniform constants by name. Shaders need a
// renderer: without one a load is reported and gives 0. A compile or link failure is
// reported (see SetShaderErrorMode) and gives 0. IDs start at 100001 when not given.
#include <cstdint>
#include <string>

namespace orbix {

// Loads a vertex and a pixel shader file; returns the shader's ID, or 0 after reporting a
// missing file or a failed compile.
uint32_t LoadShader(const std::string& vertexFile, const std::string& pixelFile);
// As above with a chosen ID; ID 0 or one in use is reported. The same holds for every load
// below that takes an ID first.
void LoadShader(uint32_t shaderId, const std::string& vertexFile, const std::string& pixelFile);
// As LoadShader, from source text.
uint32_t LoadShaderFromString(const std::string& vertexSource, const std::string& pixelSource);
// With a chosen ID.
void LoadShaderFromString(uint32_t shaderId, const std::string& vertexSource, const std::string& pixelSource);
// A pixel shader file drawn over the whole screen with the built-in full-screen vertex
// shader (for CreateObjectQuad).
uint32_t LoadFullScreenShader(const std::string& pixelFile);
void LoadFullScreenShader(uint32_t shaderId, const std::string& pixelFile); // with a chosen ID
// A pixel shader file used with the built-in sprite vertex shader (for SetSpriteShader).
uint32_t LoadSpriteShader(const std::string& pixelFile);
void LoadSpriteShader(uint32_t shaderId, const std::string& pixelFile); // with a chosen ID

// Sets a uniform (float up to vec4) by name; unused components are ignored. A missing shader
// is reported; a name the shader does not use is ignored silently.
void SetShaderConstantByName(uint32_t shaderId, const std::string& name, float x, float y, float z, float w);
// Sets element `index` (from 0) of a uniform array of floats, vec2s, vec3s or vec4s, as above.
void SetShaderConstantArrayFloatByName(uint32_t shaderId, const std::string& name, uint32_t index, float x);
// A vec2 element.
void SetShaderConstantArrayVec2ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                      float y);
// A vec3 element.
void SetShaderConstantArrayVec3ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                      float y, float z);
// A vec4 element.
void SetShaderConstantArrayVec4ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                      float y, float z, float w);
// The same as SetShaderConstantArrayVec4ByName.
void SetShaderConstantArrayByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                  float y, float z, float w);

// 1 when the shader exists; 0 otherwise, without a message.
int GetShaderExists(uint32_t shaderId);
// Deletes the shader; sprites and meshes using it go back to their built-in shaders. Silent
// for a missing ID.
void DeleteShader(uint32_t shaderId);
// Which shader problems are reported: 0 all, 1 compile and link failures only, 2 none.
// Ignored without a renderer.
void SetShaderErrorMode(int mode);

} // namespace orbix

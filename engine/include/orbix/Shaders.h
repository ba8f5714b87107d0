#pragma once
// Shader commands: user shaders by ID and their constants.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t LoadShader(const std::string& vertexFile, const std::string& pixelFile);
void LoadShader(uint32_t shaderId, const std::string& vertexFile, const std::string& pixelFile);
uint32_t LoadShaderFromString(const std::string& vertexSource, const std::string& pixelSource);
void LoadShaderFromString(uint32_t shaderId, const std::string& vertexSource, const std::string& pixelSource);
uint32_t LoadFullScreenShader(const std::string& pixelFile);
void LoadFullScreenShader(uint32_t shaderId, const std::string& pixelFile);
uint32_t LoadSpriteShader(const std::string& pixelFile);
void LoadSpriteShader(uint32_t shaderId, const std::string& pixelFile);

void SetShaderConstantByName(uint32_t shaderId, const std::string& name, float x, float y, float z, float w);
void SetShaderConstantArrayFloatByName(uint32_t shaderId, const std::string& name, uint32_t index, float x);
void SetShaderConstantArrayVec2ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x, float y);
void SetShaderConstantArrayVec3ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x, float y,
                                      float z);
void SetShaderConstantArrayVec4ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x, float y,
                                      float z, float w);
void SetShaderConstantArrayByName(uint32_t shaderId, const std::string& name, uint32_t index, float x, float y,
                                  float z, float w);

int GetShaderExists(uint32_t shaderId);
void DeleteShader(uint32_t shaderId);
void SetShaderErrorMode(int mode);

}  // namespace orbix

#pragma once
// How a mesh picks the shader it draws with: its chosen shader (a user shader or the
// generated one for its description) and, for templates, the final shader for the current
// lights, shadows and fog; then the vertex layout that feeds that shader.
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/MeshShaderDesc.h"
#include "renderer/RenderTypes.h"
#include "renderer/Shader.h"

namespace orbix {

struct MeshShaderChoice {
    Shader* chosen = nullptr; // referenced (AddRef) while held
    Shader* final = nullptr;  // referenced while held
};

struct MeshLighting {
    bool shadowsOn = false; // engine-wide
    int vertexLights = 0;
    int pixelLights = 0;
    bool receivesShadow = false;
};

// Brings `choice` up to date and returns the shader to draw with, or null when the mesh
// cannot be drawn this time (reported). `layoutStale` is set when the final shader changed,
// so the caller must rebuild its vertex layout.
Shader* SelectMeshShader(MeshShaderChoice& choice, const MeshShaderDesc& mesh, const MeshLighting& lighting,
                         bool& layoutStale);
// Releases both shaders of a choice.
void ReleaseMeshShaders(MeshShaderChoice& choice);

// One named vertex attribute of a mesh, as floats at a byte offset.
struct MeshVertexAttribute {
    AttributeKind kind = kAttribCustom;
    std::string name; // matched for custom attributes
    uint16_t offset = 0;
    uint8_t components = 0;
};

// The layout that feeds `shader` from the mesh's vertices; missing attributes read offset 0
// and mismatched component counts are reported as warnings naming the object.
VertexLayout BuildVertexLayout(const Shader& shader, const std::vector<MeshVertexAttribute>& attributes,
                               uint16_t stride, uint8_t primitive, uint32_t objectId);

} // namespace orbix

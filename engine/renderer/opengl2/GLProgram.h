#pragma once
// The compiled program behind an Shader's renderer data, with its uniform slots.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/RenderTypes.h"
#include "renderer/ShaderConstants.h"
#include "renderer/opengl2/GLTable.h"

namespace orbix {

struct UniformSlot {
    enum : uint8_t { kSetThisDraw = 1, kUploadPending = 4 };
    ShaderConstantValue* defaultSource = nullptr;
    ShaderConstantValue* source = nullptr;
    uint32_t uploadedCounter = 0;
    GLint location = -1;
    uint8_t type = 0; // 1 float ... 7 mat4, 0 sampler
    uint8_t flags = 0;
    // Value computed at draw time (world-view-projection, shadow world projection).
    std::unique_ptr<ShaderConstantValue> own;
};

struct GLProgram {
    static constexpr uint16_t kUnused = 0xFFFF;
    GLuint program = 0;
    std::vector<UniformSlot> slots;
    uint16_t builtIn[kBuiltInCount];
    uint16_t samplerLocation[kTextureStages];
    // Summaries that let a draw skip work the program never needs.
    uint8_t samplerEnd = 0;        // one past the highest stage with a sampler
    bool usesCamera = false;       // any of the camera built-ins
    bool usesWorldDerived = false; // orbix_WorldViewProj or orbix_ShadowWorldProj

    GLProgram() { Clear(); }
    void Clear() {
        slots.clear();
        samplerEnd = 0;
        usesCamera = usesWorldDerived = false;
        for (auto& b : builtIn)
            b = kUnused;
        for (auto& s : samplerLocation)
            s = kUnused;
    }
};

inline GLProgram* ProgramOf(const void* rendererData) {
    return static_cast<GLProgram*>(const_cast<void*>(rendererData));
}

} // namespace orbix

#pragma once
// A GLSL program as the engine sees it: names, sources, attributes, the shader's own constants
// and the back end's compiled program. Every shader sits in one engine-wide list, newest or
// most recently referenced first; generated shaders are found there by key.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/ShaderConstants.h"

namespace orbix {

enum ShaderFlags : uint32_t {
    kShaderRelinked = 0x20,
    kShaderUsesSpriteValues = 0x80,
    kShaderCustom = 0x200,
    kShaderCallsFog = 0x400,
    kShaderCallsPSLighting = 0x800,
    kShaderCallsVSLighting = 0x1000,
    kShaderTemplateMask = 0x1C00,
    kShaderBuiltIn = 0x2000,
    kShaderDeleting = 0x10000,
    kShaderValid = 0x20000,
};

enum AttributeKind : uint8_t {
    kAttribCustom = 0,
    kAttribPosition = 1,
    kAttribNormal = 2,
    kAttribUV = 3,
    kAttribColor = 4,
    kAttribBoneIndices = 5,
    kAttribBoneWeights = 6,
    kAttribTangent = 7,
    kAttribBinormal = 8,
    kAttribUV1 = 9,
};

// Kind of an attribute name ("position" 1 ... "uv1" 9; anything else custom).
AttributeKind AttributeKindOfName(const std::string& name);

struct ShaderAttribute {
    std::string name; // only for custom attributes
    AttributeKind kind = kAttribCustom;
    uint8_t location = 255;
    uint8_t components = 4;
};

class Shader {
  public:
    Shader();
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Shader list: newest or most recently referenced first.
    static Shader* First();
    Shader* Next() const { return next_; }

    void AddRef();
    void Release();
    int RefCount() const { return refCount_; }

    bool HasFlag(uint32_t flag) const { return (flags & flag) != 0; }
    bool IsTemplate() const { return HasFlag(kShaderTemplateMask); }
    bool IsValid() const { return HasFlag(kShaderValid); }

    // Values of uniforms by name (vec4, arrays of float..vec4, matrices of 4/9/16 floats).
    void SetConstantByName(const std::string& name, float x, float y, float z, float w);
    void SetConstantArrayByName(const std::string& name, uint32_t index, int type, const float* values);
    void SetConstantMatrixByName(const std::string& name, int floatCount, const float* matrix);
    void SetConstantMatrixArrayByName(const std::string& name, uint32_t index, int floatCount,
                                      const float* matrix);

    // Slot index of a user uniform (from the uniform-name table), or -1.
    int FindUniformSlot(const std::string& name) const;
    // The shader's own constant for a slot, made (and made the slot's default source) when absent.
    ShaderConstantValue* OwnConstantForSlot(uint32_t slot, bool isArray);
    const std::vector<std::unique_ptr<ShaderConstantValue>>& OwnConstants() const { return constants_; }
    void ClearReflection(); // drops the uniform-name table and own constants

    // Named constants of a template, made on first use.
    ShaderConstantValue* NamedConstant(const std::string& name, bool isArray);
    const std::unordered_map<std::string, std::unique_ptr<ShaderConstantValue>>& NamedConstants() const {
        return namedConstants_;
    }
    void AddDerived(Shader* shader) { derived_.push_back(shader); }
    const std::vector<Shader*>& Derived() const { return derived_; }

    std::string vertexName, pixelName;
    std::string vertexSource, pixelSource;
    std::string vertexLog, pixelLog, linkLog;
    void* rendererData = nullptr; // the back end's compiled program
    Shader* baseShader = nullptr;
    uint32_t shaderNumber = 0;
    uint32_t key = 0;
    uint32_t flags = 0;
    std::vector<ShaderAttribute> attributes;
    std::unordered_map<std::string, uint32_t> uniformNames; // name -> slot index + 1

  private:
    template <class Set> void SetNamed(const std::string& name, bool isArray, Set&& set);
    void Unlink();
    void MoveToFront();

    std::vector<Shader*> derived_;
    std::unordered_map<std::string, std::unique_ptr<ShaderConstantValue>> namedConstants_;
    std::vector<std::unique_ptr<ShaderConstantValue>> constants_; // sorted by slot index
    int refCount_ = 0;
    Shader* prev_ = nullptr;
    Shader* next_ = nullptr;
};

// Deletes every shader still in the list that no registry or built-in set owns: the
// generated mesh and final shaders. Called at shutdown.
void DeleteGeneratedShaders();
// ReloadShader on every shader of the list.
void ReloadAllShaders();

} // namespace orbix

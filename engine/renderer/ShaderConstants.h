#pragma once
// Change-counted value sources that feed shader uniforms. The renderer re-uploads a uniform
// only when its source or the source's change counter differs from what it last sent.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix {

enum ShaderConstantKind : uint8_t {
    kConstantBuiltIn = 0, // keyed by a built-in index (BuiltInConstant)
    kConstantNamed = 1,   // keyed by a uniform name
    kConstantSlot = 2,    // keyed by a uniform slot index of one shader
};

enum ShaderConstantType : uint8_t {
    kConstantUntyped = 0,
    kConstantFloat = 1,
    kConstantVec2 = 2,
    kConstantVec3 = 3,
    kConstantVec4 = 4,
    kConstantMat2 = 5,
    kConstantMat3 = 6,
    kConstantMat4 = 7,
    kConstantArrayBit = 0x80,
};

// Per-draw built-ins, in built-in index order; meshes and objects supply them as kind-0 constants.
enum BuiltInConstant : uint16_t {
    kBuiltInBoneQuats1 = 1,
    kBuiltInBoneQuats2 = 2,
    kBuiltInMeshDiffuse = 3,
    kBuiltInMeshEmissive = 4,
    kBuiltInFogColor1 = 5,
    kBuiltInFogColor2 = 6,
    kBuiltInNormalScale = 7,
    kBuiltInCameraPos = 8,
    kBuiltInSpritePos = 9,
    kBuiltInSpriteSize = 10,
    kBuiltInWorld = 11,
    kBuiltInWorldNormal = 12,
    kBuiltInView = 13,
    kBuiltInProj = 14,
    kBuiltInViewProj = 15,
    kBuiltInWorldViewProj = 16,
    kBuiltInShadowWorldProj = 17,
    kBuiltInVSLightPos = 18,
    kBuiltInVSLightColor = 19,
    kBuiltInPSLightPos = 20,
    kBuiltInPSLightColor = 21,
    kBuiltInUVBounds0 = 22,      // 22-29: uvBounds0..7
    kBuiltInTextureBounds0 = 30, // 30-37: textureBounds0..7
    kBuiltInCount = 38,          // index 0 is unused
};

// Name of built-in index `index` (1..37), or null.
const char* BuiltInConstantName(int index);
// Built-in index of a uniform name, or 0.
int FindBuiltInConstant(const std::string& name);

// Floats per element of a constant type (1, 2, 3, 4, 4, 9, 16; 0 when untyped).
uint16_t FloatsPerElement(uint8_t type);

class ShaderConstantValue {
  public:
    ShaderConstantValue();
    ShaderConstantValue(ShaderConstantKind kind, uint32_t index);
    ShaderConstantValue(ShaderConstantKind kind, const std::string& name);
    virtual ~ShaderConstantValue();
    ShaderConstantValue(const ShaderConstantValue&) = delete;
    ShaderConstantValue& operator=(const ShaderConstantValue&) = delete;

    ShaderConstantKind Kind() const { return kind_; }
    uint32_t Index() const { return index_; } // built-in index or slot index
    const std::string& Name() const { return name_; }
    void SetIndex(uint32_t index) { index_ = index; }

    uint8_t Type() const { return type_; }
    uint8_t BaseType() const { return type_ & ~kConstantArrayBit; }
    bool IsArray() const { return (type_ & kConstantArrayBit) != 0; }
    uint16_t FloatCount() const { return floatCount_; }
    uint32_t ChangeCounter() const { return changeCounter_; }
    const float* Values() const { return values_.data(); }
    virtual uint32_t ElementCount() const { return type_ == kConstantUntyped ? 0 : 1; }

    // The first setter fixes the type; setters count a change only when a value differs.
    void SetFloat(float x);
    void SetVector2(float x, float y);
    void SetVector3(float x, float y, float z);
    void SetVector4(float x, float y, float z, float w);
    void SetMatrix2(const float* m4);
    void SetMatrix3(const float* m9);
    void SetMatrix4(const float* m16); // always counts a change
    // Any of the above by type (1-7) from `values`.
    void SetByType(uint8_t type, const float* values);

  protected:
    bool Retype(uint8_t type); // false when already typed differently
    bool StoreValues(uint32_t offset, const float* values, uint32_t count);
    void MarkChanged() { ++changeCounter_; }

    std::vector<float> values_;
    std::string name_;
    uint32_t index_ = 0;
    uint32_t changeCounter_;
    uint16_t floatCount_ = 0;
    ShaderConstantKind kind_ = kConstantSlot;
    uint8_t type_ = kConstantUntyped;
};

// An array uniform; element i grows the array to i + 1 when needed.
class ShaderConstantArray : public ShaderConstantValue {
  public:
    using ShaderConstantValue::ShaderConstantValue;
    static constexpr uint32_t kMaxElements = 65535;

    uint32_t ElementCount() const override { return elementCount_; }
    // Sets element `index` of type 1-7; the first element fixes the type. Index > 65534 is ignored.
    void SetElement(uint32_t index, uint8_t type, const float* values);
    void SetElementVector4(uint32_t index, float x, float y, float z, float w) {
        const float v[4] = {x, y, z, w};
        SetElement(index, kConstantVec4, v);
    }

  private:
    uint16_t elementCount_ = 0;
    uint16_t elementCapacity_ = 0;
};

// Engine-wide constants: one value for every shader that declares the uniform.
struct EngineShaderConstants {
    ShaderConstantValue invert;     // orbix_invert
    ShaderConstantValue time;       // orbix_time
    ShaderConstantValue sinTime;    // orbix_sintime
    ShaderConstantValue resolution; // orbix_resolution
    ShaderConstantValue ortho;      // orbix_Ortho
    ShaderConstantValue fogColor1;
    ShaderConstantValue fogColor2;
    ShaderConstantValue fogRange;
    ShaderConstantValue shadowParams;  // orbix_ShadowParams
    ShaderConstantValue shadowParams2; // orbix_ShadowParams2
    ShaderConstantValue shadowProj[4]; // orbix_ShadowProj, orbix_Shadow2Proj..4
    ShaderConstantValue dLightDir;     // orbix_DLightDir
    ShaderConstantValue dLightColor;   // orbix_DLightColor
    ShaderConstantValue lightAmbient;  // orbix_LightAmbient
    ShaderConstantValue defaultBounds; // (1, 1, 0, 0) for uvBoundsN / textureBoundsN

    // The current camera's values; the camera code keeps them up to date.
    ShaderConstantValue cameraView;
    ShaderConstantValue cameraProj;
    ShaderConstantValue cameraViewProj;
    ShaderConstantValue cameraPos;

    // Engine-wide settings the generated final shaders are written for.
    int shadowMode = 0;      // 0 off, 1 orthographic, 2 perspective, 3 cascaded
    int shadowSmoothing = 0; // 0-4
    bool fogOn = false;
    bool fogSingleColour = false;
};

EngineShaderConstants& EngineConstants();
// Gives every engine-wide constant its start value; `invertClipY` and the surface size come
// from the renderer.
void ResetEngineConstants(bool invertClipY, float surfaceWidth, float surfaceHeight);
// The engine-wide constant a uniform name refers to, or null.
ShaderConstantValue* FindEngineConstant(const std::string& name);

// mat4 (column-major) out = a × b, so b is applied first.
void MultiplyMatrix4(const float* a, const float* b, float* out);

} // namespace orbix

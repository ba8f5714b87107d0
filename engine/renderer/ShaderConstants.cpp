/*
 * Holds the values that feed shader uniforms and the tables that map uniform names to them. The
 * first setter fixes a value's type; setters pass through SetByType and Retype to StoreValues,
 * which raises the change counter only when the bytes differ. Array elements go through SetElement
 * to the same two helpers. Engine-wide values live in one shared EngineShaderConstants, which
 * ResetEngineConstants fills and FindEngineConstant searches by uniform name.
 */
#include "renderer/ShaderConstants.h"

#include <cmath>
#include <cstring>

namespace orbix {

namespace {

// Counters of new constants start here, so a constant made where a destroyed one lived can
// never carry a counter that a shader has stored for the old one.
uint32_t gNextCounter = 1;

// The position is the BuiltInConstant value, for example 22 for "uvBounds0", so names and enum
// must change together. Entry 0 is null, and a name left out would leave a null at the end, which
// FindBuiltInConstant can't compare with a string.
const char* const kBuiltInNames[kBuiltInCount] = {
    nullptr,
    "orbix_bonequats1",
    "orbix_bonequats2",
    "orbix_MeshDiffuse",
    "orbix_MeshEmissive",
    "fogColor1",
    "fogColor2",
    "orbix_NormalScale",
    "orbix_CameraPos",
    "orbix_spritepos",
    "orbix_spritesize",
    "orbix_World",
    "orbix_WorldNormal",
    "orbix_View",
    "orbix_Proj",
    "orbix_ViewProj",
    "orbix_WorldViewProj",
    "orbix_ShadowWorldProj",
    "orbix_VSLightPos",
    "orbix_VSLightColor",
    "orbix_PSLightPos",
    "orbix_PSLightColor",
    "uvBounds0",
    "uvBounds1",
    "uvBounds2",
    "uvBounds3",
    "uvBounds4",
    "uvBounds5",
    "uvBounds6",
    "uvBounds7",
    "textureBounds0",
    "textureBounds1",
    "textureBounds2",
    "textureBounds3",
    "textureBounds4",
    "textureBounds5",
    "textureBounds6",
    "textureBounds7",
};

const float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

const char* BuiltInConstantName(int index) {
    return index > 0 && index < kBuiltInCount ? kBuiltInNames[index] : nullptr;
}

int FindBuiltInConstant(const std::string& name) {
    for (int i = 1; i < kBuiltInCount; ++i) {
        if (name == kBuiltInNames[i]) return i;
    }
    return 0;
}

uint16_t FloatsPerElement(uint8_t type) {
    static const uint16_t kFloats[8] = {0, 1, 2, 3, 4, 4, 9, 16};
    // Clearing the array bit makes 0x84, an array of vec4, give 4 just as a plain vec4 does.
    type &= ~kConstantArrayBit;
    return type < 8 ? kFloats[type] : 0;
}

ShaderConstantValue::ShaderConstantValue() : changeCounter_(gNextCounter) {}

ShaderConstantValue::ShaderConstantValue(ShaderConstantKind kind, uint32_t index)
    : index_(index), changeCounter_(gNextCounter), kind_(kind) {}

ShaderConstantValue::ShaderConstantValue(ShaderConstantKind kind, const std::string& name)
    : name_(name), changeCounter_(gNextCounter), kind_(kind) {}

ShaderConstantValue::~ShaderConstantValue() {
    // If the first value starts at 1 and is changed four times, it is at 5 when destroyed, and the
    // next one made starts at 6.
    if (changeCounter_ >= gNextCounter) gNextCounter = changeCounter_ + 1;
}

// Fixes the type once; afterwards only the same type is accepted. The first call counts as a
// change by itself, because StoreValues would see a first value of zero as equal to the zeros just
// assigned. An array stays empty here until SetElement sizes it.
bool ShaderConstantValue::Retype(uint8_t type) {
    if (type_ == kConstantUntyped) {
        type_ = type;
        floatCount_ = FloatsPerElement(type);
        if (!(type & kConstantArrayBit)) values_.assign(floatCount_, 0.0f);
        MarkChanged();
        return true;
    }
    return type_ == type;
}

// Compares bits, not numbers: 0.0 and -0.0 differ, while a NaN with the same bits is unchanged.
// The caller must already have sized values_ to at least offset + count floats.
bool ShaderConstantValue::StoreValues(uint32_t offset, const float* values, uint32_t count) {
    float* dest = values_.data() + offset;
    if (std::memcmp(dest, values, count * sizeof(float)) == 0) return false;
    std::memcpy(dest, values, count * sizeof(float));
    MarkChanged();
    return true;
}

// Array types carry bit 0x80 and so fall outside 1 to 7; they are ignored, as is a type other than
// the one fixed earlier. values must hold FloatsPerElement(type) floats.
void ShaderConstantValue::SetByType(uint8_t type, const float* values) {
    if (type < kConstantFloat || type > kConstantMat4 || !Retype(type)) return;
    // A mat4 skips the comparison, so setting the same matrix again still raises the counter.
    if (type == kConstantMat4) {
        std::memcpy(values_.data(), values, 16 * sizeof(float));
        MarkChanged();
        return;
    }
    StoreValues(0, values, floatCount_);
}

void ShaderConstantValue::SetFloat(float x) {
    SetByType(kConstantFloat, &x);
}

void ShaderConstantValue::SetVector2(float x, float y) {
    const float v[2] = {x, y};
    SetByType(kConstantVec2, v);
}

void ShaderConstantValue::SetVector3(float x, float y, float z) {
    const float v[3] = {x, y, z};
    SetByType(kConstantVec3, v);
}

void ShaderConstantValue::SetVector4(float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    SetByType(kConstantVec4, v);
}

void ShaderConstantValue::SetMatrix2(const float* m4) {
    SetByType(kConstantMat2, m4);
}
void ShaderConstantValue::SetMatrix3(const float* m9) {
    SetByType(kConstantMat3, m9);
}
void ShaderConstantValue::SetMatrix4(const float* m16) {
    SetByType(kConstantMat4, m16);
}

void ShaderConstantArray::SetElement(uint32_t index, uint8_t type, const float* values) {
    if (index >= kMaxElements || type < kConstantFloat || type > kConstantMat4) return;
    if (!Retype(type | kConstantArrayBit)) return;
    // Skipped elements become zero. For a vec3 array first set at index 4, elementCount_ becomes
    // 5, values_ gets 15 floats and the new element starts at float 12. The limit above keeps
    // index + 1 within 16 bits: 65534 gives 65535.
    if (index >= elementCount_) {
        elementCount_ = static_cast<uint16_t>(index + 1);
        if (elementCount_ > elementCapacity_) elementCapacity_ = elementCount_;
        values_.resize(static_cast<size_t>(elementCapacity_) * floatCount_, 0.0f);
        MarkChanged();
    }
    StoreValues(index * floatCount_, values, floatCount_);
}

EngineShaderConstants& EngineConstants() {
    static EngineShaderConstants constants;
    return constants;
}

// This also fixes the type of each constant, so a later setter of another type has no effect. The
// shadow mode, shadow smoothing and fog switches are left as they are.
void ResetEngineConstants(bool invertClipY, float surfaceWidth, float surfaceHeight) {
    EngineShaderConstants& c = EngineConstants();
    c.invert.SetFloat(invertClipY ? -1.0f : 1.0f);
    c.time.SetFloat(0.0f);
    c.sinTime.SetFloat(0.0f);
    c.resolution.SetVector2(surfaceWidth, surfaceHeight);
    c.ortho.SetMatrix4(kIdentity4);
    c.fogColor1.SetVector3(0.63f, 0.72f, 0.82f);
    c.fogColor2.SetVector3(1.0f, 0.9f, 0.7f);
    // Stored as (minimum, -4 / (maximum - minimum)) for minimum 50 and maximum 700.
    c.fogRange.SetVector2(50.0f, -4.0f / 650.0f);
    c.shadowParams.SetVector4(1000.0f, 0.001f, 1.0f / 1024.0f, 1.0f / 1024.0f);
    c.shadowParams2.SetVector4(0, 0, 0, 0);
    for (auto& proj : c.shadowProj)
        proj.SetMatrix4(kIdentity4);
    c.dLightDir.SetVector3(0, 0, 0);
    c.dLightColor.SetVector3(0, 0, 0);
    c.lightAmbient.SetVector3(0, 0, 0);
    c.defaultBounds.SetVector4(1, 1, 0, 0);
    c.cameraView.SetMatrix4(kIdentity4);
    c.cameraProj.SetMatrix4(kIdentity4);
    c.cameraViewProj.SetMatrix4(kIdentity4);
    c.cameraPos.SetVector3(0, 0, 0);
}

// The camera values and defaultBounds have no entry, so they can't be reached by name here.
// fogColor1 and fogColor2 are built-in names as well, so FindBuiltInConstant also finds them.
ShaderConstantValue* FindEngineConstant(const std::string& name) {
    EngineShaderConstants& c = EngineConstants();
    struct Entry {
        const char* name;
        ShaderConstantValue* value;
    };
    const Entry entries[] = {
        {"orbix_invert", &c.invert},
        {"orbix_time", &c.time},
        {"orbix_sintime", &c.sinTime},
        {"orbix_resolution", &c.resolution},
        {"orbix_Ortho", &c.ortho},
        {"fogColor1", &c.fogColor1},
        {"fogColor2", &c.fogColor2},
        {"fogRange", &c.fogRange},
        {"orbix_ShadowParams", &c.shadowParams},
        {"orbix_ShadowParams2", &c.shadowParams2},
        {"orbix_ShadowProj", &c.shadowProj[0]},
        {"orbix_Shadow2Proj", &c.shadowProj[1]},
        {"orbix_Shadow3Proj", &c.shadowProj[2]},
        {"orbix_Shadow4Proj", &c.shadowProj[3]},
        {"orbix_DLightDir", &c.dLightDir},
        {"orbix_DLightColor", &c.dLightColor},
        {"orbix_LightAmbient", &c.lightAmbient},
    };
    for (const Entry& e : entries) {
        if (name == e.name) return e.value;
    }
    return nullptr;
}

void MultiplyMatrix4(const float* a, const float* b, float* out) {
    // The product is built in r so that out may be the same array as a or b.
    float r[16];
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // Element (row, col) sits at col * 4 + row. If a moves x by 2 and b moves it by 3,
            // r[12] is 1 * 3 + 2 * 1 = 5, the other two terms being zero.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    }
    std::memcpy(out, r, sizeof(r));
}

} // namespace orbix

/*
 * Links shaders into one global list and stores the constant values set on them by name. A set
 * goes through SetNamed. A template keeps one constant per name and offers it to the derived
 * shaders that have that uniform, while another shader resolves the name to a slot and keeps a
 * constant of its own there. In both cases the renderer is told the constant's address once, when
 * it is made, and later sets change the same object. Deleting a template deletes its derived
 * shaders as well.
 */
#include "renderer/Shader.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "renderer/Renderer.h"

namespace orbix {

namespace {

Shader* gFirst = nullptr;
uint32_t gShaderCounter = 0;

void MakeDefaultSource(Shader& shader, uint32_t slot, ShaderConstantValue* constant) {
    if (Renderer* renderer = CurrentRenderer()) renderer->SetShaderConstantSource(&shader, slot, constant);
}

} // namespace

AttributeKind AttributeKindOfName(const std::string& name) {
    // The order must match AttributeKind, whose named kinds start at 1: "normal" at index 1 gives
    // kind 2.
    static const char* const kNames[] = {"position",    "normal",  "uv",       "color", "boneindices",
                                         "boneweights", "tangent", "binormal", "uv1"};
    for (int i = 0; i < 9; ++i) {
        if (name == kNames[i]) return static_cast<AttributeKind>(i + 1);
    }
    return kAttribCustom;
}

// Numbers start at 1, and deleting a shader does not free its number for reuse.
Shader::Shader() : shaderNumber(++gShaderCounter) {
    next_ = gFirst;
    if (gFirst) gFirst->prev_ = this;
    gFirst = this;
}

Shader::~Shader() {
    flags |= kShaderDeleting;
    Unlink();
    // Derived shaders remove themselves from derived_ only while this template is not being
    // deleted, so the list stays stable here.
    for (Shader* derived : derived_)
        delete derived;
    if (baseShader && !baseShader->HasFlag(kShaderDeleting)) {
        auto& list = baseShader->derived_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (rendererData) {
        if (Renderer* renderer = CurrentRenderer()) renderer->DeleteShaderProgram(this);
    }
}

Shader* Shader::First() {
    return gFirst;
}

// With no predecessor, the head moves only if this shader is the head, so unlinking one already
// out of the list changes nothing.
void Shader::Unlink() {
    if (prev_)
        prev_->next_ = next_;
    else if (gFirst == this)
        gFirst = next_;
    if (next_) next_->prev_ = prev_;
    prev_ = next_ = nullptr;
}

void Shader::MoveToFront() {
    if (gFirst == this) return;
    Unlink();
    next_ = gFirst;
    if (gFirst) gFirst->prev_ = this;
    gFirst = this;
}

void Shader::AddRef() {
    ++refCount_;
    MoveToFront();
}

// Reaching zero deletes nothing; the count only serves to report a surplus release.
void Shader::Release() {
    if (--refCount_ < 0) ReportError("Shader released too many times");
}

int Shader::FindUniformSlot(const std::string& name) const {
    auto it = uniformNames.find(name);
    // The map holds slot + 1, so a stored 3 means slot 2, and a stored 0 reads as -1, just like a
    // missing name.
    return it == uniformNames.end() ? -1 : static_cast<int>(it->second) - 1;
}

ShaderConstantValue* Shader::OwnConstantForSlot(uint32_t slot, bool isArray) {
    // constants_ stays sorted by slot: with 1, 4 and 7 held, slot 5 is inserted before 7. A
    // constant already there is returned whatever isArray says.
    auto at = std::lower_bound(constants_.begin(), constants_.end(), slot,
                               [](const auto& c, uint32_t s) { return c->Index() < s; });
    if (at != constants_.end() && (*at)->Index() == slot) return at->get();
    std::unique_ptr<ShaderConstantValue> made;
    if (isArray)
        made = std::make_unique<ShaderConstantArray>(kConstantSlot, slot);
    else
        made = std::make_unique<ShaderConstantValue>(kConstantSlot, slot);
    // The object lives on the heap, so the address given to the renderer survives the vector
    // growing or shifting.
    ShaderConstantValue* constant = made.get();
    constants_.insert(at, std::move(made));
    MakeDefaultSource(*this, slot, constant);
    return constant;
}

// Destroys the per-slot constants, so pointers from OwnConstantForSlot end here; a template's
// named constants stay.
void Shader::ClearReflection() {
    uniformNames.clear();
    constants_.clear();
}

ShaderConstantValue* Shader::NamedConstant(const std::string& name, bool isArray) {
    auto it = namedConstants_.find(name);
    if (it != namedConstants_.end()) return it->second.get();
    std::unique_ptr<ShaderConstantValue> made;
    if (isArray)
        made = std::make_unique<ShaderConstantArray>(kConstantNamed, name);
    else
        made = std::make_unique<ShaderConstantValue>(kConstantNamed, name);
    ShaderConstantValue* constant = made.get();
    namedConstants_.emplace(name, std::move(made));
    // Runs only when the name is new, and reaches only the derived shaders listed at that moment.
    for (Shader* derived : derived_) {
        int slot = derived->FindUniformSlot(name);
        if (slot >= 0) MakeDefaultSource(*derived, static_cast<uint32_t>(slot), constant);
    }
    return constant;
}

template <class Set> void Shader::SetNamed(const std::string& name, bool isArray, Set&& set) {
    ShaderConstantValue* constant = nullptr;
    if (IsTemplate()) {
        constant = NamedConstant(name, isArray);
    } else {
        int slot = FindUniformSlot(name);
        if (slot < 0) return;
        constant = OwnConstantForSlot(static_cast<uint32_t>(slot), isArray);
    }
    set(*constant);
}

void Shader::SetConstantByName(const std::string& name, float x, float y, float z, float w) {
    SetNamed(name, false, [&](ShaderConstantValue& c) { c.SetVector4(x, y, z, w); });
}

void Shader::SetConstantArrayByName(const std::string& name, uint32_t index, int type, const float* values) {
    // Checked before SetNamed, so a bad type leaves no empty constant behind.
    if (type < kConstantFloat || type > kConstantVec4) return;
    SetNamed(name, true, [&](ShaderConstantValue& c) {
        // The name may already hold a single value, made by a non-array set; the cast then gives
        // null and the element is dropped.
        if (auto* array = dynamic_cast<ShaderConstantArray*>(&c)) {
            array->SetElement(index, static_cast<uint8_t>(type), values);
        }
    });
}

static uint8_t MatrixType(int floatCount) {
    switch (floatCount) {
    case 4:
        return kConstantMat2;
    case 9:
        return kConstantMat3;
    case 16:
        return kConstantMat4;
    default:
        return kConstantUntyped;
    }
}

void Shader::SetConstantMatrixByName(const std::string& name, int floatCount, const float* matrix) {
    uint8_t type = MatrixType(floatCount);
    if (type == kConstantUntyped) return;
    SetNamed(name, false, [&](ShaderConstantValue& c) { c.SetByType(type, matrix); });
}

void Shader::SetConstantMatrixArrayByName(const std::string& name, uint32_t index, int floatCount,
                                          const float* matrix) {
    uint8_t type = MatrixType(floatCount);
    if (type == kConstantUntyped) return;
    SetNamed(name, true, [&](ShaderConstantValue& c) {
        if (auto* array = dynamic_cast<ShaderConstantArray*>(&c)) array->SetElement(index, type, matrix);
    });
}

void DeleteGeneratedShaders() {
    // Deleting a template also deletes its derived shaders, so start over after each delete.
    for (bool found = true; found;) {
        found = false;
        for (Shader* s = Shader::First(); s; s = s->Next()) {
            // Shaders with key 0 and no base survive. Reference counts are not consulted.
            if (s->key != 0 || s->baseShader) {
                delete s;
                found = true;
                break;
            }
        }
    }
}

void ReloadAllShaders() {
    Renderer* renderer = CurrentRenderer();
    if (!renderer) return;
    // Next() is read after the reload, so ReloadShader must neither delete the shader nor move it
    // within the list.
    for (Shader* s = Shader::First(); s; s = s->Next())
        renderer->ReloadShader(s);
}

} // namespace orbix

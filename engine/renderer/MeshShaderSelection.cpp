/*
 * Keeps a mesh's pair of shaders current and matches the mesh's vertices to the result.
 * SelectMeshShader first settles the chosen shader, then, if that is a template, finds the final
 * one for the present lights, fog and shadows. When it reports a stale layout, BuildVertexLayout
 * has to run again with the returned shader. The choice owns one reference per field, and the
 * returned pointer is only borrowed from it.
 */
#include "renderer/MeshShaderSelection.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"

namespace orbix {

namespace {

constexpr const char* kInternalError = "Internal shader error";
constexpr const char* kReplaced = "Invalid shader was removed and replaced with a system generated one";

// Clears the caller's pointer as well, so dropping twice is harmless.
void Drop(Shader*& shader) {
    if (shader) shader->Release();
    shader = nullptr;
}

// The table is indexed by kind, so its order must follow AttributeKind. Custom attributes use
// their own name and never reach it; that pointer lasts only as long as the attribute.
const char* AttributeName(const ShaderAttribute& attribute) {
    static const char* const kNames[] = {nullptr,       "position",    "normal",  "uv",       "color",
                                         "boneindices", "boneweights", "tangent", "binormal", "uv1"};
    return attribute.kind == kAttribCustom ? attribute.name.c_str() : kNames[attribute.kind];
}

} // namespace

void ReleaseMeshShaders(MeshShaderChoice& choice) {
    Drop(choice.chosen);
    Drop(choice.final);
}

Shader* SelectMeshShader(MeshShaderChoice& choice, const MeshShaderDesc& mesh, const MeshLighting& lighting,
                         bool& layoutStale) {
    layoutStale = false;
    // An invalid user shader is swapped for a generated one below. An invalid shader of the
    // engine's own has no substitute, so it stays held and every further call reports the error
    // again.
    if (choice.chosen && !choice.chosen->IsValid()) {
        if (!choice.chosen->HasFlag(kShaderCustom)) {
            ReportError(kInternalError);
            return nullptr;
        }
        ReportMessage(kReplaced);
        Drop(choice.chosen);
    }
    // A valid user or built-in shader stays; otherwise the generated one for the mesh's key.
    if (!choice.chosen || !choice.chosen->HasFlag(kShaderCustom | kShaderBuiltIn)) {
        const uint32_t key = MeshShaderKey(mesh);
        if (!choice.chosen || choice.chosen->key != key) {
            Shader* generated = GetMeshShader(mesh);
            if (!generated) {
                ReportError(kInternalError);
                return nullptr;
            }
            // The new reference is taken before the old one is released, so the shader cannot be
            // freed in between should both be the same object.
            generated->AddRef();
            Drop(choice.chosen);
            choice.chosen = generated;
        }
    }

    // A shader that is not a template is its own final shader. It is then referenced twice, once
    // through each field.
    Shader* final = choice.chosen;
    if (choice.chosen->IsTemplate()) {
        const EngineShaderConstants& engine = EngineConstants();
        FinalShaderKeyInput in;
        in.vertexLights = lighting.vertexLights;
        in.pixelLights = lighting.pixelLights;
        in.fogOn = engine.fogOn;
        in.fogSingleColour = engine.fogSingleColour;
        in.shadowsOn = lighting.shadowsOn;
        in.receivesShadow = lighting.receivesShadow;
        in.shadowMode = engine.shadowMode;
        in.shadowSmoothing = engine.shadowSmoothing;
        // Saves the library lookup when nothing has changed. The key covers only lights, fog and
        // shadows, so two templates can share it and the base shader must be compared as well.
        if (choice.final && choice.final->key == FinalShaderKey(in) &&
            choice.final->baseShader == choice.chosen)
            return choice.final;
        final = GetFinalShader(choice.chosen, lighting.shadowsOn, lighting.vertexLights, lighting.pixelLights,
                               lighting.receivesShadow, mesh.NormalMapped());
        if (!final) {
            if (choice.chosen->HasFlag(kShaderCustom)) {
                ReportMessage(kReplaced);
                // The flag is cleared while the reference is still held, as the release may free
                // the shader. Other meshes holding it will see it as invalid on their next call
                // and replace it; this mesh starts over with a generated one.
                choice.chosen->flags &= ~kShaderValid;
                ReleaseMeshShaders(choice);
            } else {
                ReportError(kInternalError);
            }
            return nullptr;
        }
    }
    // Reached with the same shader, this changes nothing and the caller's layout stays good.
    if (final != choice.final) {
        final->AddRef();
        Drop(choice.final);
        choice.final = final;
        layoutStale = true;
    }
    return choice.final;
}

VertexLayout BuildVertexLayout(const Shader& shader, const std::vector<MeshVertexAttribute>& attributes,
                               uint16_t stride, uint8_t primitive, uint32_t objectId) {
    VertexLayout layout;
    layout.stride = stride;
    layout.primitive = primitive;
    const size_t count = std::min<size_t>(shader.attributes.size(), kMaxVertexAttributes);
    layout.attributeCount = static_cast<uint8_t>(count);
    for (size_t i = 0; i < count; ++i) {
        const ShaderAttribute& wanted = shader.attributes[i];
        const MeshVertexAttribute* found = nullptr;
        for (const MeshVertexAttribute& a : attributes) {
            // Standard attributes match by kind alone, while custom ones share a single kind and
            // need their name compared too. The first match wins.
            if (a.kind == wanted.kind && (wanted.kind != kAttribCustom || a.name == wanted.name)) {
                found = &a;
                break;
            }
        }
        if (!found) {
            ReportMessage(
                Format("Shader \"%s\" requires vertex attributes that object %u does not provide, this "
                       "shader may fail to display the object",
                       shader.vertexName.c_str(), objectId));
            continue;
        }
        // The offset is stored even when the component counts differ, so the mesh is still drawn
        // after the warning.
        layout.offsets[i] = found->offset;
        if (found->components != wanted.components) {
            ReportMessage(
                Format("Shader \"%s\" attribute \"%s\" has a different number of components than the "
                       "vertices in object %u provide, this shader may fail to display the object",
                       shader.vertexName.c_str(), AttributeName(wanted), objectId));
        }
    }
    return layout;
}

} // namespace orbix

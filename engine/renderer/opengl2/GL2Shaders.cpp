/*
 * Builds GL programs from shader sources and records what each program expects as input. The usual
 * path is ShaderRecord, then CompileOrDelete, then Compile, which compiles both stages, links, and
 * calls Reflect to list attributes, uniform slots and sampler stages. Templates take a shorter
 * path: they are kept as uncompiled source until MakeFinalShader completes them with lighting,
 * shadow and fog options. The cached program_ and shader_ name what is in use, and must be reset
 * whenever a GL program is deleted, because GL may hand out the same name again.
 */
#include <algorithm>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "renderer/ShaderSource.h"
#include "renderer/opengl2/GLProgram.h"
#include "renderer/opengl2/OpenGL2Renderer.h"

namespace orbix {

namespace {

// Shared by the four shadow shaders; the other built-in ones carry kShaderBuiltIn alone.
constexpr uint32_t kShadowShaderFlags = kShaderBuiltIn | kShaderCustom;

// A shader holding its names, sources and flags, not yet compiled.
Shader* ShaderRecord(ShaderSourcePair source, const std::string& vertexName, const std::string& pixelName,
                     uint32_t flags) {
    // The caller owns the returned object, whose rendererData is left for Compile to fill in.
    Shader* shader = new Shader();
    shader->vertexName = vertexName;
    shader->pixelName = pixelName;
    shader->vertexSource = std::move(source.vertex);
    shader->pixelSource = std::move(source.pixel);
    shader->flags = flags;
    return shader;
}

// Slot type of a GLSL uniform type; -1 when the type is not supported.
int SlotTypeOf(GLenum type) {
    switch (type) {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
        return 4;
    case GL_FLOAT_MAT2:
        return 5;
    case GL_FLOAT_MAT3:
        return 6;
    case GL_FLOAT_MAT4:
        return 7;
    case GL_SAMPLER_2D:
        return 0;
    default:
        return -1;
    }
}

// Texture stage of a sampler name, or -1.
int SamplerStage(const std::string& name) {
    for (const char* prefix : {"texture", "cubeMap"}) {
        const size_t length = std::strlen(prefix);
        // Exactly one digit from 0 to 7 may follow the prefix: "texture3" gives 3, while
        // "texture8", "texture10" and plain "texture" give no stage.
        if (name.size() == length + 1 && name.compare(0, length, prefix) == 0 && name[length] >= '0' &&
            name[length] <= '7')
            return name[length] - '0';
    }
    // Shadow maps count down from the top stage, so they share stages 7 to 4 with texture7 to
    // texture4 and cubeMap7 to cubeMap4.
    if (name == "shadowMap") return 7;
    if (name == "shadowMap2") return 6;
    if (name == "shadowMap3") return 5;
    if (name == "shadowMap4") return 4;
    return -1;
}

} // namespace

void OpenGL2Renderer::UseProgram(Shader* shader, GLuint program) {
    // Updated before the early return, because the current shader object can change while the GL
    // program stays the same.
    shader_ = shader;
    if (program_ == program) return;
    gl_.UseProgram(program);
    program_ = program;
    // Attribute locations belong to a program, so the vertex setup made for the previous one no
    // longer applies.
    attributesSet_ = false;
}

void OpenGL2Renderer::ReportShaderError(const std::string& message) {
    ReportError(message);
}

// On success out holds a shader object that the caller must delete. On failure it is deleted here
// and out is 0, with the compiler's text kept in the shader's log for that stage.
bool OpenGL2Renderer::CompileStage(Shader* shader, GLenum type, GLuint& out) {
    const bool vertex = type == GL_VERTEX_SHADER;
    const std::string& source = vertex ? shader->vertexSource : shader->pixelSource;
    out = gl_.CreateShader(type);
    const GLchar* text = source.c_str();
    gl_.ShaderSource(out, 1, &text, nullptr);
    gl_.CompileShader(out);
    GLint ok = GL_FALSE;
    gl_.GetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok) return true;

    std::string& log = vertex ? shader->vertexLog : shader->pixelLog;
    GLint length = 0;
    gl_.GetShaderiv(out, GL_INFO_LOG_LENGTH, &length);
    log.clear();
    // The reported length includes the terminating null, so a length of 1 means an empty log.
    if (length > 1) {
        log.resize(static_cast<size_t>(length));
        gl_.GetShaderInfoLog(out, length, nullptr, log.data());
        // Trims the string to the text before the first null, dropping the terminator that GL
        // wrote into it.
        log.resize(std::strlen(log.c_str()));
    }
    gl_.DeleteShader(out);
    out = 0;
    if (errorVerbosity < 2) {
        // A shader generated from a template is reported together with its base, whose name is the
        // one the user can recognise.
        const Shader* base = shader->baseShader ? shader->baseShader : shader;
        const std::string& name = vertex ? shader->vertexName : shader->pixelName;
        const std::string& baseName = vertex ? base->vertexName : base->pixelName;
        ReportShaderError(Format("%s shader \"%s\" (based on \"%s\") failed to compile: %s",
                                 vertex ? "Vertex" : "Pixel", name.c_str(), baseName.c_str(), log.c_str()));
    }
    return false;
}

// Reports its result through kShaderValid in the flags. It overwrites record->program without
// deleting the old one, so a recompile must free that first, as ReloadShader does.
void OpenGL2Renderer::Compile(Shader* shader) {
    if (!shader->rendererData) shader->rendererData = new GLProgram();
    GLProgram* record = ProgramOf(shader->rendererData);
    // Validity is assumed here and withdrawn by whichever step fails, including Reflect, which can
    // reject a program that linked.
    shader->flags |= kShaderValid;
    record->program = gl_.CreateProgram();

    GLuint vertex = 0, pixel = 0;
    if (!CompileStage(shader, GL_VERTEX_SHADER, vertex)) {
        shader->flags &= ~kShaderValid;
        return;
    }
    if (!CompileStage(shader, GL_FRAGMENT_SHADER, pixel)) {
        // The vertex stage compiled but will never be attached, so nothing else would release it.
        gl_.DeleteShader(vertex);
        shader->flags &= ~kShaderValid;
        return;
    }
    gl_.AttachShader(record->program, vertex);
    gl_.AttachShader(record->program, pixel);
    gl_.LinkProgram(record->program);
    // Once attached, a deleted shader object is only flagged and lives on until its program is
    // deleted, so this is correct whether or not the link succeeded.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(pixel);

    GLint linked = GL_FALSE;
    gl_.GetProgramiv(record->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_.GetProgramiv(record->program, GL_INFO_LOG_LENGTH, &length);
        shader->linkLog.clear();
        if (length > 0) {
            shader->linkLog.resize(static_cast<size_t>(length));
            gl_.GetProgramInfoLog(record->program, length, nullptr, shader->linkLog.data());
            shader->linkLog.resize(std::strlen(shader->linkLog.c_str()));
        }
        if (errorVerbosity < 2) {
            const Shader* base = shader->baseShader ? shader->baseShader : shader;
            ReportShaderError(
                Format("Vertex shader \"%s\" (based on \"%s\") and pixel shader \"%s\" (based on \"%s\") "
                       "failed to link: %s",
                       shader->vertexName.c_str(), base->vertexName.c_str(), shader->pixelName.c_str(),
                       base->pixelName.c_str(), shader->linkLog.c_str()));
        }
        shader->flags &= ~kShaderValid;
        return;
    }
    // Reflection needs a linked program, as GL assigns the locations during the link.
    Reflect(shader);
    shader->flags |= kShaderRelinked;
}

// Leaves this shader as the current one, so a caller that was using another must select its own
// again.
void OpenGL2Renderer::Reflect(Shader* shader) {
    GLProgram* record = ProgramOf(shader->rendererData);
    // The program must be in use before the uniform loop, because glUniform1i writes to the
    // current program.
    UseProgram(shader, record->program);

    shader->attributes.clear();
    GLint count = 0, longest = 0;
    gl_.GetProgramiv(record->program, GL_ACTIVE_ATTRIBUTES, &count);
    gl_.GetProgramiv(record->program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    // Sized for the longest name, with at least two bytes so that data() is usable even when the
    // program has no attributes.
    std::vector<GLchar> nameBuffer(static_cast<size_t>(std::max(longest, 1)) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        gl_.GetActiveAttrib(record->program, static_cast<GLuint>(i), static_cast<GLsizei>(nameBuffer.size()),
                            nullptr, &size, &type, nameBuffer.data());
        const std::string name = nameBuffer.data();
        if (name.compare(0, 3, "gl_") == 0) continue; // fixed-function inputs take no array
        // Results 1 to 4 double as component counts; a matrix (5 to 7), a sampler (0) or an
        // unknown type (-1) falls outside and makes the shader invalid.
        const int components = SlotTypeOf(type);
        if (components < 1 || components > 4) {
            // This message appears only at verbosity 0, while compile and link failures are also
            // reported at 1. The shader is invalidated either way.
            if (errorVerbosity == 0) {
                ReportShaderError(
                    Format("Shader attribute \"%s\" type is not supported. Only float, vec2, vec3, and "
                           "vec4 are allowed",
                           name.c_str()));
            }
            shader->flags &= ~kShaderValid;
            return;
        }
        ShaderAttribute attribute;
        attribute.kind = AttributeKindOfName(name);
        // Only custom attributes keep their name; the others are identified by kind.
        if (attribute.kind == kAttribCustom) attribute.name = name;
        attribute.location = static_cast<uint8_t>(gl_.GetAttribLocation(record->program, name.c_str()));
        attribute.components = static_cast<uint8_t>(components);
        shader->attributes.push_back(attribute);
    }

    shader->ClearReflection();
    record->Clear();
    gl_.GetProgramiv(record->program, GL_ACTIVE_UNIFORMS, &count);
    // Slot indices are stored as 16-bit values, and this limit keeps them in range.
    if (count > 65000) {
        if (errorVerbosity < 2) ReportShaderError("Shader has too many uniform values");
        shader->flags &= ~kShaderValid;
        return;
    }
    gl_.GetProgramiv(record->program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    nameBuffer.assign(static_cast<size_t>(std::max(longest, 1)) + 1, 0);
    shader->uniformNames.reserve(static_cast<size_t>(count + count / 2));
    record->slots.reserve(static_cast<size_t>(count));
    EngineShaderConstants& engine = EngineConstants();
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        gl_.GetActiveUniform(record->program, static_cast<GLuint>(i), static_cast<GLsizei>(nameBuffer.size()),
                             nullptr, &size, &type, nameBuffer.data());
        const std::string fullName = nameBuffer.data();
        const GLint location = gl_.GetUniformLocation(record->program, fullName.c_str());
        // GL reports an array as "name[0]"; cutting at the bracket gives the plain name used for
        // lookups. A name without one is kept whole, since find returns npos.
        const std::string name = fullName.substr(0, fullName.find('['));
        int slotType = SlotTypeOf(type);
        if (slotType < 0 && errorVerbosity < 2) {
            ReportShaderError("Unsupported shader variable type, only float, vec2, vec3, vec4, mat2, mat3, "
                              "mat4, and sampler2D are "
                              "supported");
        }
        const int stage = SamplerStage(name);
        // Samplers with a known name get their stage written once here and take no uniform slot.
        // samplerEnd is one past the highest stage used, so a lone "texture2" gives 3.
        if (stage >= 0) {
            record->samplerLocation[stage] = static_cast<uint16_t>(location);
            record->samplerEnd = std::max(record->samplerEnd, static_cast<uint8_t>(stage + 1));
            gl_.Uniform1i(location, stage);
            continue;
        }
        // Must come after the sampler test: a type without a slot number, such as samplerCube, can
        // still have been given a stage by its name.
        if (slotType < 0) continue;

        // The index this slot will have once pushed at the end of the loop body; the tables filled
        // below refer to it, so nothing may be added to slots in between.
        const uint16_t slotIndex = static_cast<uint16_t>(record->slots.size());
        UniformSlot slot;
        slot.location = location;
        slot.type = static_cast<uint8_t>(slotType);
        const int builtIn = FindBuiltInConstant(name);
        // The order sets priority: an engine constant of this name supplies the default first,
        // then the bounds entries from kBuiltInUVBounds0 upward. Only a name that is neither an
        // engine constant nor built in is entered in uniformNames, with its index plus one, so
        // slot 0 is stored as 1.
        if (ShaderConstantValue* engineConstant = FindEngineConstant(name)) {
            slot.defaultSource = engineConstant;
        } else if (builtIn >= kBuiltInUVBounds0) {
            slot.defaultSource = &engine.defaultBounds;
        } else if (builtIn == 0) {
            shader->uniformNames[name] = slotIndex + 1u;
        }
        if (builtIn > 0) record->builtIn[builtIn] = slotIndex;
        // These marks record which kinds of per-draw value the program reads: camera matrices or
        // position, matrices derived from the world transform, and sprite placement.
        if (builtIn == kBuiltInView || builtIn == kBuiltInProj || builtIn == kBuiltInViewProj ||
            builtIn == kBuiltInCameraPos)
            record->usesCamera = true;
        if (builtIn == kBuiltInWorldViewProj || builtIn == kBuiltInShadowWorldProj)
            record->usesWorldDerived = true;
        if (builtIn == kBuiltInSpritePos || builtIn == kBuiltInSpriteSize)
            shader->flags |= kShaderUsesSpriteValues;
        record->slots.push_back(std::move(slot));
    }
}

// Does nothing when there is no program record, so it can be called twice. GL calls are skipped
// without a context, but the record is still freed and the cached state reset.
void OpenGL2Renderer::FreeProgram(Shader* shader) {
    GLProgram* record = ProgramOf(shader->rendererData);
    if (!record) return;
    // Clearing program_ matters because a later program may receive the same name, and UseProgram
    // would then skip the real switch.
    if (program_ == record->program) {
        if (context_) gl_.UseProgram(0);
        program_ = 0;
        attributesSet_ = false;
    }
    if (shader_ == shader) shader_ = nullptr;
    if (context_ && record->program) gl_.DeleteProgram(record->program);
    delete record;
    shader->rendererData = nullptr;
}

void OpenGL2Renderer::DeleteShaderProgram(Shader* shader) {
    if (shader) FreeProgram(shader);
}

// Recompiles from the sources held in the shader, keeping the Shader object and its GLProgram
// record so that pointers to them stay valid. Templates are left alone, having no program of their
// own.
void OpenGL2Renderer::ReloadShader(Shader* shader) {
    if (!shader || shader->IsTemplate()) return;
    if (GLProgram* record = ProgramOf(shader->rendererData)) {
        if (program_ == record->program) {
            gl_.UseProgram(0);
            program_ = 0;
            shader_ = nullptr;
            attributesSet_ = false;
        }
        if (record->program) gl_.DeleteProgram(record->program);
        // Compile reuses the record and stores the new program name in it.
        record->program = 0;
    }
    Compile(shader);
    // Compile sets this flag only on reaching its end; setting it here marks the shader as changed
    // after a failed reload too.
    shader->flags |= kShaderRelinked;
}

// The slot is zero-based, unlike the values in uniformNames. Only the pointer is stored, so the
// constant must outlive its use by the shader; an unknown slot is ignored.
void OpenGL2Renderer::SetShaderConstantSource(Shader* shader, uint32_t slot, ShaderConstantValue* constant) {
    GLProgram* record = shader ? ProgramOf(shader->rendererData) : nullptr;
    if (!record || slot >= record->slots.size()) return;
    record->slots[slot].defaultSource = constant;
}

// Takes ownership: the caller gets the same pointer back, or null after the shader and the logs it
// held have been deleted.
Shader* OpenGL2Renderer::CompileOrDelete(Shader* shader) {
    Compile(shader);
    if (shader->IsValid()) return shader;
    delete shader;
    return nullptr;
}

// Both stages share one name, which is what compile and link messages will show.
Shader* OpenGL2Renderer::NewShader(ShaderSourcePair source, const char* name, uint32_t flags) {
    return CompileOrDelete(ShaderRecord(std::move(source), name, name, flags));
}

const char* OpenGL2Renderer::GetFullScreenVertexSource() {
    return kFullScreenVertexSource;
}
const char* OpenGL2Renderer::GetSpriteVertexSource() {
    return kSpriteVertexSource;
}

Shader* OpenGL2Renderer::MakeColorShader() {
    return NewShader(ColorShaderSource(), "Default Color Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeTexColorShader() {
    return NewShader(TexColorShaderSource(), "Default TexColor Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeTextureShader() {
    return NewShader(TextureShaderSource(), "Default Texture Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeFontShader() {
    return NewShader(FontShaderSource(), "Default Font Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeShadowShader() {
    return NewShader(ShadowShaderSource(false), "Shadow Shader", kShadowShaderFlags);
}
Shader* OpenGL2Renderer::MakeShadowAlphaMaskShader() {
    return NewShader(ShadowShaderSource(true), "Shadow Alpha Mask Shader", kShadowShaderFlags);
}
// A bone count of 0 is raised to 1 before the source is generated.
Shader* OpenGL2Renderer::MakeShadowBoneShader(uint32_t boneCount) {
    return NewShader(ShadowBoneShaderSource(false, std::max(boneCount, 1u)), "Shadow Bone Shader",
                     kShadowShaderFlags);
}
Shader* OpenGL2Renderer::MakeShadowBoneAlphaMaskShader(uint32_t boneCount) {
    return NewShader(ShadowBoneShaderSource(true, std::max(boneCount, 1u)), "Shadow Bone Alpha Mask Shader",
                     kShadowShaderFlags);
}
Shader* OpenGL2Renderer::Make3DParticlesTexShader() {
    return NewShader(ParticlesTexShaderSource(), "Default 3D Particles Tex Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::Make3DParticlesColorShader() {
    return NewShader(ParticlesColorShaderSource(), "Default 3D Particles Color Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeQuadShader() {
    return NewShader(QuadShaderSource(), "Default Quad Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeSkyBoxSunShader() {
    return NewShader(SkyBoxShaderSource(true), "Default SkyBox Sun Shader", kShaderBuiltIn);
}
Shader* OpenGL2Renderer::MakeSkyBoxShader() {
    return NewShader(SkyBoxShaderSource(false), "Default SkyBox Shader", kShaderBuiltIn);
}

// Meshes needing no engine additions compile at once. Otherwise the result is a template, marked
// valid by hand because Compile, which normally sets that flag, does not run for it.
Shader* OpenGL2Renderer::MakeMeshShader(const MeshShaderDesc& mesh) {
    uint32_t templateFlags = 0;
    ShaderSourcePair s = MeshShaderSource(mesh, &templateFlags);
    const char* name = "Generated 3D Shader";
    if (templateFlags == 0) return NewShader(std::move(s), name, 0);
    return ShaderRecord(std::move(s), name, name, templateFlags | kShaderValid);
}

// Completes a template for one combination of lights, shadow and fog. The base is only read, but
// baseShader keeps pointing to it, so it has to outlive the result.
Shader* OpenGL2Renderer::MakeFinalShader(Shader* base, int, int vertexLights, int pixelLights, int shadow,
                                         int directionalInPixel) {
    if (!base) return nullptr;
    const EngineShaderConstants& engine = EngineConstants();
    FinalShaderOptions options;
    options.templateFlags = base->flags & kShaderTemplateMask;
    // Out-of-range light counts are pulled in rather than refused: 12 vertex lights become 8, and
    // -1 becomes 0.
    options.vertexLights = std::clamp(vertexLights, 0, 8);
    options.pixelLights = std::clamp(pixelLights, 0, 4);
    // Shadows need both the caller's request and an engine shadow mode other than 0.
    options.shadow = shadow != 0 && engine.shadowMode != 0;
    options.directionalInPixel = directionalInPixel != 0;
    options.shadowMode = engine.shadowMode;
    options.shadowSmoothing = engine.shadowSmoothing;
    options.fogOn = engine.fogOn;
    options.fogSingleColour = engine.fogSingleColour;
    options.supportsShadowMapping = supportsShadowMapping != 0;
    ShaderSourcePair s = FinalShaderSource({base->vertexSource, base->pixelSource}, options);

    const char* name = "Internal Generated 3D Shader";
    // Only the custom bit is inherited; copying the template bits would mark this finished shader
    // as a template.
    Shader* shader = ShaderRecord(std::move(s), name, name, base->flags & kShaderCustom);
    shader->baseShader = base;
    return CompileOrDelete(shader);
}

Shader* OpenGL2Renderer::LoadShader(const std::string& vertexSource, const std::string& pixelSource,
                                    const std::string& vertexName, const std::string& pixelName) {
    if (IsSpirvSource(vertexSource) || IsSpirvSource(pixelSource)) {
        ORBIX_LOG_ERROR("LoadShader() does not support SPIRV shaders, use LoadShaderSPIRV() instead");
        return nullptr;
    }
    ShaderSourcePair s{vertexSource, pixelSource};
    // A non-zero result means the sources belong to a template, and these bits are what
    // MakeFinalShader later reads from the base.
    const uint32_t templateFlags = PrepareUserShaderSource(s);
    // A template (one calling the engine's lighting or fog) compiles only once completed per object.
    if (templateFlags)
        return ShaderRecord(std::move(s), vertexName, pixelName,
                            kShaderCustom | templateFlags | kShaderValid);
    return CompileOrDelete(ShaderRecord(std::move(s), vertexName, pixelName, kShaderCustom));
}

// Always returns null; the message is shown only at verbosity 0.
Shader* OpenGL2Renderer::LoadShaderSPIRV(const void*, const void*, const void*) {
    if (errorVerbosity == 0) ReportError("Failed to load shader, SPIRV is not supported in OpenGL2");
    return nullptr;
}

} // namespace orbix

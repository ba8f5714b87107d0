/*
 * Loads shaders under numeric IDs and sets their uniform values. Each load command describes its
 * vertex and pixel stage as a StageSource and passes both to LoadAuto, which lets the registry
 * pick the ID, or to LoadWithId, which uses the caller's. Both need a renderer and give the
 * registry a callback to BuildShader, which reads the files and has the renderer make the shader.
 * The constant commands look the shader up by ID and forward the value to it.
 */
#include <orbix/Shaders.h>

#include <vector>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "platform/linux/files/FilePaths.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderRegistry.h"

namespace orbix {

namespace {

constexpr const char* kNoRenderer = "Cannot load shaders without a renderer";
constexpr const char* kNoShader = "Failed to set constant for shader %u - shader does not exist";

// The messages of one load command family.
struct LoadMessages {
    // exists and zeroId hold one %u for the shader ID; noFree holds none, because that failure
    // leaves no ID to name. The tables below fill these fields by position.
    const char* exists;
    const char* zeroId;
    const char* noFree;
};

const LoadMessages kShaderMessages = {"Failed to load shader %u - ID already exists",
                                      "Failed to load shader %u, ID must be greater than 0",
                                      "Failed to load shader - No free IDs found"};
const LoadMessages kFullScreenMessages = {"Failed to load full screen shader %u - ID already exists",
                                          "Failed to load full screen shader %u, ID must be greater than 0",
                                          "Failed to load full screen shader - No free IDs found"};
const LoadMessages kSpriteMessages = {"Failed to load sprite shader %u - ID already exists",
                                      "Failed to load sprite shader %u, ID must be greater than 0",
                                      "Failed to load sprite shader - No free IDs found"};

// Reports a failure through failFormat, whose single %s takes the file name, and leaves text as it
// was. On success the bytes read go into text one for one.
bool ReadShaderFile(const std::string& file, const char* failFormat, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) {
        ReportError(Format(failFormat, file.c_str()));
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// Where the two stages of a load come from: a file, the given text, or a fixed text.
struct StageSource {
    // The built-in full screen and sprite sources count as kText too, so only kFile leads to a
    // file read.
    enum Kind { kFile, kText } kind;
    std::string value; // file name or text
    std::string name;  // name used in messages
};

// Needs a current renderer, which LoadAuto and LoadWithId check beforehand. Returns null as soon
// as one file can't be read; the vertex file comes first, so when both are missing only the vertex
// error is reported.
std::unique_ptr<Shader> BuildShader(const StageSource& vertex, const StageSource& pixel) {
    std::string vertexText = vertex.value, pixelText = pixel.value;
    if (vertex.kind == StageSource::kFile &&
        !ReadShaderFile(vertex.value, "Failed to open vertex shader file \"%s\" for reading", vertexText))
        return nullptr;
    if (pixel.kind == StageSource::kFile &&
        !ReadShaderFile(pixel.value, "Failed to open pixel shader file \"%s\" for reading", pixelText))
        return nullptr;
    return std::unique_ptr<Shader>(
        CurrentRenderer()->LoadShader(vertexText, pixelText, vertex.name, pixel.name));
}

uint32_t LoadAuto(const LoadMessages& messages, const StageSource& vertex, const StageSource& pixel) {
    if (!CurrentRenderer()) {
        ReportError(kNoRenderer);
        return 0;
    }
    // The callback holds vertex and pixel by reference, and the load commands pass temporaries, so
    // it is valid only until the command returns and must not be stored.
    return ShaderRegistry().CreateAuto([&](uint32_t) { return BuildShader(vertex, pixel); }, messages.noFree);
}

void LoadWithId(uint32_t id, const LoadMessages& messages, const StageSource& vertex,
                const StageSource& pixel) {
    if (!CurrentRenderer()) {
        ReportError(kNoRenderer);
        return;
    }
    // CreateWithId takes zeroId before exists, the reverse of their order in LoadMessages. Both
    // are plain strings, so a swap would compile and report the wrong reason.
    ShaderRegistry().CreateWithId(
        id, [&](uint32_t) { return BuildShader(vertex, pixel); }, messages.zeroId, messages.exists);
}

StageSource FileStage(const std::string& file) {
    return {StageSource::kFile, file, file};
}
StageSource TextStage(const std::string& text) {
    return {StageSource::kText, text, "User String"};
}
// Runs as an argument, before LoadAuto or LoadWithId has checked for a renderer, so it must cope
// with having none. The text given in that case is never used, as those functions report the error
// and return first.
StageSource FullScreenStage() {
    return {StageSource::kText, CurrentRenderer() ? CurrentRenderer()->GetFullScreenVertexSource() : "",
            "Default Fullscreen Shader"};
}
StageSource SpriteStage() {
    return {StageSource::kText, CurrentRenderer() ? CurrentRenderer()->GetSpriteVertexSource() : "",
            "Default Sprite Shader"};
}

Shader* ShaderForConstant(uint32_t shaderId) {
    return ShaderRegistry().Get(shaderId, kNoShader);
}

// For types 1 to 4 the type number is also the number of floats that values must hold: a vec3
// passes 3 with an array of three floats. When the lookup finds no shader, the value is dropped.
void SetArrayElement(uint32_t shaderId, const std::string& name, uint32_t index, int type,
                     const float* values) {
    if (Shader* shader = ShaderForConstant(shaderId))
        shader->SetConstantArrayByName(name, index, type, values);
}

} // namespace

// The registry is built on the first call, so using it does not depend on the order in which
// globals are set up.
Registry<Shader>& ShaderRegistry() {
    static Registry<Shader> registry(64);
    return registry;
}

uint32_t LoadShader(const std::string& vertexFile, const std::string& pixelFile) {
    return LoadAuto(kShaderMessages, FileStage(vertexFile), FileStage(pixelFile));
}
void LoadShader(uint32_t shaderId, const std::string& vertexFile, const std::string& pixelFile) {
    LoadWithId(shaderId, kShaderMessages, FileStage(vertexFile), FileStage(pixelFile));
}
uint32_t LoadShaderFromString(const std::string& vertexSource, const std::string& pixelSource) {
    return LoadAuto(kShaderMessages, TextStage(vertexSource), TextStage(pixelSource));
}
void LoadShaderFromString(uint32_t shaderId, const std::string& vertexSource,
                          const std::string& pixelSource) {
    LoadWithId(shaderId, kShaderMessages, TextStage(vertexSource), TextStage(pixelSource));
}
uint32_t LoadFullScreenShader(const std::string& pixelFile) {
    return LoadAuto(kFullScreenMessages, FullScreenStage(), FileStage(pixelFile));
}
void LoadFullScreenShader(uint32_t shaderId, const std::string& pixelFile) {
    LoadWithId(shaderId, kFullScreenMessages, FullScreenStage(), FileStage(pixelFile));
}
uint32_t LoadSpriteShader(const std::string& pixelFile) {
    return LoadAuto(kSpriteMessages, SpriteStage(), FileStage(pixelFile));
}
void LoadSpriteShader(uint32_t shaderId, const std::string& pixelFile) {
    LoadWithId(shaderId, kSpriteMessages, SpriteStage(), FileStage(pixelFile));
}

void SetShaderConstantByName(uint32_t shaderId, const std::string& name, float x, float y, float z, float w) {
    if (Shader* shader = ShaderForConstant(shaderId)) shader->SetConstantByName(name, x, y, z, w);
}
void SetShaderConstantArrayFloatByName(uint32_t shaderId, const std::string& name, uint32_t index, float x) {
    SetArrayElement(shaderId, name, index, 1, &x);
}
void SetShaderConstantArrayVec2ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                      float y) {
    const float v[2] = {x, y};
    SetArrayElement(shaderId, name, index, 2, v);
}
void SetShaderConstantArrayVec3ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                      float y, float z) {
    const float v[3] = {x, y, z};
    SetArrayElement(shaderId, name, index, 3, v);
}
void SetShaderConstantArrayVec4ByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                      float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    SetArrayElement(shaderId, name, index, 4, v);
}
void SetShaderConstantArrayByName(uint32_t shaderId, const std::string& name, uint32_t index, float x,
                                  float y, float z, float w) {
    SetShaderConstantArrayVec4ByName(shaderId, name, index, x, y, z, w);
}

int GetShaderExists(uint32_t shaderId) {
    return ShaderRegistry().Exists(shaderId) ? 1 : 0;
}

void DeleteShader(uint32_t shaderId) {
    ShaderRegistry().Delete(shaderId);
}

void SetShaderErrorMode(int mode) {
    // Without a renderer the mode is dropped, not kept for one created later, so it has to be set
    // once the renderer exists.
    if (Renderer* renderer = CurrentRenderer()) renderer->errorVerbosity = mode;
}

} // namespace orbix

/*
 * Makes user-written shader text fit for desktop GLSL. PrepareUserShaderSource rewrites both texts
 * in place, then looks in them for the exact function declarations that mark a template.
 */
#include <cstring>
#include <string>

#include "renderer/Shader.h"
#include "renderer/ShaderSource.h"

namespace orbix {

namespace {

void RemoveAll(std::string& text, const char* word) {
    const size_t length = std::strlen(word);
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, length);
}

// Desktop GLSL 1.10 has no precision qualifiers; text written for GLES carries them.
void PrepareText(std::string& text) {
    if (text.find("#version ") == std::string::npos) text.insert(0, "#version 110\n");
    // Order matters: "precision mediump float;" first loses "mediump " and becomes "precision
    // float;", which the last word then removes.
    for (const char* word : {"mediump ", "highp ", "lowp ", "precision float;"})
        RemoveAll(text, word);
}

} // namespace

bool IsSpirvSource(const std::string& text) {
    static const unsigned char kMagic[4] = {0x03, 0x02, 0x23, 0x07}; // 0x07230203, little-endian
    // The size test keeps memcmp inside a shorter text.
    return text.size() >= 4 && std::memcmp(text.data(), kMagic, 4) == 0;
}

uint32_t PrepareUserShaderSource(ShaderSourcePair& source) {
    PrepareText(source.vertex);
    PrepareText(source.pixel);
    uint32_t flags = 0;
    // The match is exact, spaces included. As qualifiers are already stripped, "( highp vec3
    // normal" has become "( vec3 normal" by now.
    if (source.vertex.find("vec3 GetVSLighting( vec3 normal, vec3 pos );") != std::string::npos)
        flags |= kShaderCallsVSLighting;
    if (source.pixel.find("vec3 GetPSLighting( vec3 normal, vec3 pos );") != std::string::npos)
        flags |= kShaderCallsPSLighting;
    if (source.pixel.find("vec3 ApplyFog( vec3 color, vec3 pointPos );") != std::string::npos)
        flags |= kShaderCallsFog;
    return flags;
}

} // namespace orbix

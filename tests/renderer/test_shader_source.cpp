// Keys and source text of the generated shaders, without a device.
#include <gtest/gtest.h>

#include "renderer/MeshShaderDesc.h"
#include "renderer/Shader.h"
#include "renderer/ShaderSource.h"

namespace orbix {
namespace {

struct KeyCase {
    const char* name;
    MeshShaderDesc desc;
    uint32_t key;
};

// Normals and light mode are set together because normals alone leave the key at 0x1, as the
// "normals without light mode" case shows.
MeshShaderDesc Lit() {
    MeshShaderDesc d;
    d.hasNormals = d.lightMode = true;
    return d;
}

// The keys are written out as numbers, so moving a bit in the encoding fails here. In these cases
// bit 0x1 is set even for an empty description, which keeps the key from being 0.
TEST(MeshShaderKey, EncodesEachProperty) {
    MeshShaderDesc normalMapped = Lit();
    normalMapped.normalMap = true;
    MeshShaderDesc normalSub = normalMapped;
    // The sub-rectangle of the second texture adds 0x400000 to the normal map's 0x10003, giving
    // 0x410003.
    normalSub.texture2SubRect = true;
    MeshShaderDesc skinned;
    // 0x1A5 & 0xFF is 0xA5, which moved up by eight bits gives 0xA500; 0x10 is set beside it for a
    // skinned mesh. Two bone counts that differ by 256 therefore share a key.
    skinned.boneCount = 0x1A5; // only the low 8 bits go into the key
    MeshShaderDesc textures;
    textures.texture0 = textures.texture0SubRect = textures.texture1 = true;
    MeshShaderDesc misc;
    misc.hasUV = misc.hasUV1 = misc.hasColors = misc.fog = misc.alphaMask = misc.texture1LightMap = true;
    MeshShaderDesc plainColour;
    plainColour.plainColour = true;
    MeshShaderDesc normalsButUnlit;
    normalsButUnlit.hasNormals = true;

    const KeyCase cases[] = {
        {"plain", MeshShaderDesc{}, 0x1},
        {"lit", Lit(), 0x3},
        {"normals without light mode", normalsButUnlit, 0x1},
        {"normal map", normalMapped, 0x10003},
        {"normal map sub-rectangle", normalSub, 0x410003},
        {"skinned", skinned, 0x1 | 0x10 | 0xA500},
        {"textures", textures, 0x1 | 0xC0000 | 0x100000},
        {"misc", misc, 0x1 | 0x04 | 0x08 | 0x20 | 0x40 | 0x80 | 0x20000},
        {"plain colour", plainColour, 0x1 | 0x800000},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(MeshShaderKey(c.desc), c.key) << c.name;
}

TEST(FinalShaderKey, ClampsLightCountsAndAddsShadowBitsOnlyWhenReceived) {
    FinalShaderKeyInput in;
    in.vertexLights = 10;
    in.pixelLights = 6;
    FinalShaderKeyInput clamped;
    clamped.vertexLights = 8;
    clamped.pixelLights = 4;
    EXPECT_EQ(FinalShaderKey(in), FinalShaderKey(clamped));
    // The pixel light count starts at bit 8. The low byte is 9 for eight vertex lights, so it is
    // not the bare count.
    EXPECT_EQ(FinalShaderKey(clamped), (4u << 8) | 9u);

    in.fogOn = in.fogSingleColour = true;
    in.shadowMode = 3;
    in.shadowSmoothing = 4;
    in.shadowsOn = true;
    // The mask cuts off the light counts and leaves the two fog bits, 0x10000 and 0x20000. Leaving
    // out the shadow bits lets objects without shadows share one shader whatever the shadow
    // settings are.
    EXPECT_EQ(FinalShaderKey(in) & 0xFF0000u, 0x30000u) << "no shadow bits for an object that receives none";
    in.receivesShadow = true;
    // Shadow mode 3 appears as 3 << 18 = 0xC0000 and smoothing 4 as 4 << 20 = 0x400000.
    EXPECT_EQ(FinalShaderKey(in), (4u << 8) | 9u | 0x10000u | 0x20000u | 0xC0000u | 0x400000u);
}

TEST(MeshShaderSource, PlainMeshIsOneTransformAndNotATemplate) {
    // Starting from 99 shows that the function writes the flags itself; an untouched variable
    // would fail the next check.
    uint32_t flags = 99;
    ShaderSourcePair s = MeshShaderSource(MeshShaderDesc{}, &flags);
    EXPECT_EQ(flags, 0u);
    // The comparison begins at main(), so the declarations above it can change without breaking
    // this test.
    const std::string main = s.vertex.substr(s.vertex.find("void main()"));
    EXPECT_EQ(main, "void main()\n{ \n    gl_Position = orbix_WorldViewProj * vec4(position,1.0);\n}\n");
}

TEST(MeshShaderSource, PlainColourLeavesOutTheColourTermsAndTheirUniforms) {
    MeshShaderDesc textured;
    textured.hasUV = textured.texture0 = true;
    MeshShaderDesc plain = textured;
    plain.plainColour = true;
    uint32_t flags = 0;
    const std::string coloured = MeshShaderSource(textured, &flags).pixel;
    const std::string bare = MeshShaderSource(plain, &flags).pixel;
    EXPECT_NE(coloured.find("gl_FragColor = texColor * blendTex * vec4(light,1.0) * orbix_MeshDiffuse + "
                            "orbix_MeshEmissive;"),
              std::string::npos);
    EXPECT_NE(bare.find("gl_FragColor = texColor * blendTex * vec4(light,1.0);"), std::string::npos);
    // Searching for the common prefix covers the uniform declarations as well as the terms in the
    // formula.
    EXPECT_EQ(bare.find("orbix_Mesh"), std::string::npos);
}

// The mesh source holds bare prototypes and calls. The flags record which bodies are still owed,
// and FinalShaderSource() appends them from templateFlags.
TEST(MeshShaderSource, LitAndFoggedMeshCallsTheFunctionsItLeavesUndefined) {
    MeshShaderDesc d = Lit();
    d.fog = true;
    uint32_t flags = 0;
    ShaderSourcePair s = MeshShaderSource(d, &flags);
    EXPECT_EQ(flags,
              static_cast<uint32_t>(kShaderCallsFog | kShaderCallsPSLighting | kShaderCallsVSLighting));
    EXPECT_NE(s.vertex.find("vec3 GetVSLighting( vec3 normal, vec3 pos );"), std::string::npos);
    EXPECT_NE(s.pixel.find("vec3 GetPSLighting( vec3 normal, vec3 pos );"), std::string::npos);
    EXPECT_NE(s.pixel.find("gl_FragColor.rgb = ApplyFog( gl_FragColor.rgb, posVarying );"),
              std::string::npos);
}

TEST(FinalShaderSource, FogOffGivesAPassThroughFunction) {
    FinalShaderOptions o;
    // The template calls ApplyFog() whether or not fog is on, so a body is needed in both cases or
    // linking would fail. With fog off it hands the colour back unchanged.
    o.templateFlags = kShaderCallsFog;
    ShaderSourcePair s = FinalShaderSource({"V", "P"}, o);
    EXPECT_EQ(s.pixel, "P\nuniform vec3 orbix_DLightDir;\nuniform vec3 orbix_DLightColor;\n"
                       "vec3 ApplyFog( vec3 color, vec3 pointPos )\n{\n    return color;\n}\n");
    EXPECT_EQ(s.vertex, "V\n") << "no vertex lighting was asked for";
}

TEST(FinalShaderSource, CameraPositionIsNotDeclaredTwice) {
    FinalShaderOptions o;
    o.templateFlags = kShaderCallsFog;
    o.fogOn = true;
    ShaderSourcePair declared = FinalShaderSource({"V", "uniform vec3 orbix_CameraPos;"}, o);
    ShaderSourcePair bare = FinalShaderSource({"V", "P"}, o);
    // The template's own declaration stands at position 0, so searching from position 5 finds
    // nothing unless a second one was appended.
    EXPECT_EQ(declared.pixel.find("uniform vec3 orbix_CameraPos;", 5), std::string::npos);
    EXPECT_NE(bare.pixel.find("uniform vec3 orbix_CameraPos;"), std::string::npos);
}

TEST(UserShaderSource, AddsVersionStripsPrecisionAndFindsTemplateCalls) {
    ShaderSourcePair s{
        "precision highp float;\nattribute highp vec3 position;\n"
        "vec3 GetVSLighting( vec3 normal, vec3 pos );\n",
        "#version 120\nprecision float;\nmediump float x;\nvec3 ApplyFog( vec3 color, vec3 pointPos );\n"};
    // The sources are edited in place, and the flags gather calls from both stages: GetVSLighting
    // from the vertex text and ApplyFog from the pixel text. Precision qualifiers have to go
    // because desktop GLSL 1.10 does not accept them.
    const uint32_t flags = PrepareUserShaderSource(s);
    EXPECT_EQ(flags, static_cast<uint32_t>(kShaderCallsVSLighting | kShaderCallsFog));
    EXPECT_EQ(s.vertex.rfind("#version 110\n", 0), 0u);
    EXPECT_EQ(s.vertex.find("highp"), std::string::npos);
    EXPECT_EQ(s.pixel.find("#version 110"), std::string::npos) << "an existing version line is kept";
    EXPECT_EQ(s.pixel.find("mediump"), std::string::npos);
    EXPECT_EQ(s.pixel.find("precision float;"), std::string::npos);
}

TEST(UserShaderSource, RecognisesSpirvMagic) {
    // The explicit length makes this eight bytes. The \x07 escape ends at the "r" because that is
    // no hex digit; following text that began with a to f would be swallowed by the escape.
    EXPECT_TRUE(IsSpirvSource(std::string("\x03\x02\x23\x07rest", 8)));
    EXPECT_FALSE(IsSpirvSource("void main() {}"));
    // Two matching bytes are not enough, so the length has to be checked before the four are
    // compared.
    EXPECT_FALSE(IsSpirvSource("\x03\x02"));
}

} // namespace
} // namespace orbix

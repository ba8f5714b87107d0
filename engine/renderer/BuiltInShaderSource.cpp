/*
 * Supplies the GLSL 1.10 text of the built-in shaders as pairs of vertex and pixel source. Most
 * pairs are assembled from shared pieces: ColourVertex and PixelMain for coloured and textured
 * geometry, the alpha-mask strings for shadows, and the dual-quaternion text for skinned meshes.
 * Nothing is compiled here, so attribute, uniform and varying names are the contract with the code
 * that binds them. Within a pair, both stages must be built with the same options, or their
 * varyings will not match.
 */
#include <string>

#include "core/StringFormat.h"
#include "renderer/ShaderSource.h"

namespace orbix {

// Positions are expected to span -1 to 1 and skip any matrix. The uv is taken from the unflipped
// position: (-1, 1) maps to (0, 0) and (1, -1) to (1, 1). orbix_invert flips the output y alone,
// which turns the picture over; it must be set to 1 or -1, because a uniform left at its initial 0
// would flatten the quad to a line.
const char* const kFullScreenVertexSource =
    "#version 110\n"
    "attribute vec3 position;\n"
    "varying vec2 uvVarying;\n"
    "uniform float orbix_invert;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vec4(position.x, position.y*orbix_invert, 0.5, 1.0);\n"
    "    uvVarying = position.xy*vec2(0.5,-0.5) + 0.5;\n"
    "}\n";

// Without a #version line GLSL assumes 1.10, the version the other sources state.
const char* const kSpriteVertexSource = "attribute vec3 position;\n"
                                        "attribute vec4 color;\n"
                                        "attribute vec2 uv;\n"
                                        "varying vec2 uvVarying;\n"
                                        "varying vec4 colorVarying;\n"
                                        "uniform mat4 orbix_Ortho;\n"
                                        "void main()\n"
                                        "{\n"
                                        "    gl_Position = orbix_Ortho * vec4(position,1.0);\n"
                                        "    uvVarying = uv;\n"
                                        "    colorVarying = color;\n"
                                        "}\n";

namespace {

// For depth-only drawing: no colour is written, but the fragment's depth still is.
const char* const kEmptyPixel = "#version 110\nvoid main() {}\n";

// A vertex stage with position and colour (and uv) transformed by one matrix uniform.
std::string ColourVertex(const char* matrix, bool withUV) {
    std::string s =
        "#version 110\nattribute vec3 position;\nattribute vec4 color;\nvarying vec4 colorVarying;\n";
    if (withUV) s += "attribute vec2 uv;\nvarying vec2 uvVarying;\n";
    // The matrix name is inserted twice, in the declaration and in its use, so both arguments must
    // be the same.
    s += Format("uniform mat4 %s;\nvoid main()\n{\n    gl_Position = %s * vec4(position,1.0);\n"
                "    colorVarying = color;\n",
                matrix, matrix);
    if (withUV) s += "    uvVarying = uv;\n";
    return s + "}\n";
}

// `body` is pasted into main unchanged and must set gl_FragColor. It may use texture0 and
// uvVarying when withUV is true, since they are not declared otherwise.
std::string PixelMain(bool withUV, const char* body) {
    std::string s = "#version 110\nvarying vec4 colorVarying;\n";
    if (withUV) s += "varying vec2 uvVarying;\nuniform sampler2D texture0;\n";
    return s + "void main()\n{\n" + body + "}\n";
}

const char* const kTexTimesColour = "    gl_FragColor = texture2D(texture0, uvVarying) * colorVarying;\n";

// Texels with alpha below 0.5 are discarded and write no depth, so cut-out textures cast shadows
// with holes.
const char* const kAlphaMaskPixel = "#version 110\n"
                                    "varying vec2 uvVarying;\n"
                                    "uniform sampler2D texture0;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    if ( texture2D(texture0, uvVarying).a < 0.5 ) discard;\n"
                                    "}\n";

// Two scale-and-offset steps, xy scaling and zw offsetting. A uv of 0.5 with uvBounds0 scale 2 and
// offset 0 becomes 1.0; textureBounds0 scale 0.5 and offset 0.25 then give 0.75.
const char* const kAlphaMaskUV =
    "    uvVarying = (uv * uvBounds0.xy + uvBounds0.zw) * textureBounds0.xy + textureBounds0.zw;\n";

// The first step rotates p by q1, the second adds the translation held in q1 and q2 together. q1
// must have unit length. With q1 = (0,0,0,1) and q2 = (1,0,0,0) the point moves by (2,0,0), so q2
// carries half the translation.
const char* const kTransformDQ = "vec3 transformDQ( vec3 p, vec4 q1, vec4 q2 )\n"
                                 "{\n"
                                 "    p += 2.0 * cross( q1.xyz, cross(q1.xyz, p) + q1.w*p );\n"
                                 "    p += 2.0 * (q1.w*q2.xyz - q2.w*q1.xyz + cross(q1.xyz,q2.xyz));\n"
                                 "    return p;\n"
                                 "}\n";

} // namespace

// Dual-quaternion blend of the four bone transforms, shared with the generated mesh shader.
std::string BoneBlendLines() {
    std::string s;
    for (int q = 1; q <= 2; ++q) {
        const char* comps = "xyzw";
        for (int i = 0; i < 4; ++i) {
            // The first bone declares the sum and the other three add to it, e.g. "vec4 q1 =
            // orbix_bonequats1[ int(boneindices.x) ] * boneweights.x;". The int() is needed
            // because GLSL 1.10 attributes are floating point.
            s += Format(i == 0 ? "    vec4 q%d = orbix_bonequats%d[ int(boneindices.%c) ] * boneweights.%c;\n"
                               : "    q%d += orbix_bonequats%d[ int(boneindices.%c) ] * boneweights.%c;\n",
                        q, q, comps[i], comps[i]);
        }
    }
    // `len` is the inverse length. q1 is normalised first because the next line projects q2 onto
    // it; removing that part keeps the pair a valid rigid transform. Dividing both by the same
    // length also cancels weights that do not add up to 1. The result is left in `pos` for the
    // caller's remaining lines.
    s += "    float len = 1.0/length(q1);\n"
         "    q1 *= len;\n"
         "    q2 = (q2 - q1*dot(q1,q2)) * len;\n"
         "    vec4 pos = vec4( transformDQ(position,q1,q2), 1.0 );\n";
    return s;
}

// This text must come before main in a shader that uses BoneBlendLines, which calls the function.
std::string TransformDQFunction() {
    return kTransformDQ;
}

ShaderSourcePair ColorShaderSource() {
    return {ColourVertex("orbix_Ortho", false), PixelMain(false, "    gl_FragColor = colorVarying;\n")};
}

ShaderSourcePair TexColorShaderSource() {
    return {ColourVertex("orbix_Ortho", true), PixelMain(true, kTexTimesColour)};
}

// TexColor for quads whose colour is white: the same pixels without interpolating a colour.
ShaderSourcePair TextureShaderSource() {
    return {"#version 110\nattribute vec3 position;\nattribute vec2 uv;\nvarying vec2 uvVarying;\n"
            "uniform mat4 orbix_Ortho;\nvoid main()\n{\n    gl_Position = orbix_Ortho * vec4(position,1.0);\n"
            "    uvVarying = uv;\n}\n",
            "#version 110\nvarying vec2 uvVarying;\nuniform sampler2D texture0;\nvoid main()\n{\n"
            "    gl_FragColor = texture2D(texture0, uvVarying);\n}\n"};
}

// Takes just the alpha from the texture and the colour from the vertices, so the texture's own
// colours have no effect on the text.
ShaderSourcePair FontShaderSource() {
    return {ColourVertex("orbix_Ortho", true),
            PixelMain(true, "    gl_FragColor = vec4(colorVarying.rgb, colorVarying.a * texture2D(texture0, "
                            "uvVarying).a);\n")};
}

// The uv attribute, its varying and the bounds uniforms exist only with the mask, so callers have
// nothing extra to bind for opaque geometry.
ShaderSourcePair ShadowShaderSource(bool alphaMask) {
    std::string v = "#version 110\nattribute vec3 position;\nuniform mat4 orbix_ShadowWorldProj;\n";
    if (alphaMask)
        v += "attribute vec2 uv;\nvarying vec2 uvVarying;\nuniform vec4 uvBounds0;\nuniform vec4 "
             "textureBounds0;\n";
    v += "void main()\n{\n    gl_Position = orbix_ShadowWorldProj * vec4(position,1.0);\n";
    if (alphaMask) v += kAlphaMaskUV;
    v += "}\n";
    return {v, alphaMask ? kAlphaMaskPixel : kEmptyPixel};
}

// boneCount sizes both quaternion arrays, so it must be at least 1 and above every index in
// boneindices. No world matrix is applied: the bone transforms must already bring vertices into
// the space orbix_ShadowProj expects.
ShaderSourcePair ShadowBoneShaderSource(bool alphaMask, uint32_t boneCount) {
    std::string v =
        "#version 110\nattribute vec3 position;\nattribute vec4 boneweights;\nattribute vec4 boneindices;\n";
    v += Format("uniform vec4 orbix_bonequats1[%u];\nuniform vec4 orbix_bonequats2[%u];\n", boneCount,
                boneCount);
    v += "uniform mat4 orbix_ShadowProj;\n";
    if (alphaMask)
        v += "attribute vec2 uv;\nvarying vec2 uvVarying;\nuniform vec4 uvBounds0;\nuniform vec4 "
             "textureBounds0;\n";
    v += kTransformDQ;
    v += "void main()\n{\n" + BoneBlendLines() + "    gl_Position = orbix_ShadowProj * pos;\n";
    if (alphaMask) v += kAlphaMaskUV;
    v += "}\n";
    return {v, alphaMask ? kAlphaMaskPixel : kEmptyPixel};
}

// Same text as the TexColor pair but for the matrix name; with no world matrix, particle positions
// must already be in world space.
ShaderSourcePair ParticlesTexShaderSource() {
    return {ColourVertex("orbix_ViewProj", true), PixelMain(true, kTexTimesColour)};
}

ShaderSourcePair ParticlesColorShaderSource() {
    return {ColourVertex("orbix_ViewProj", false), PixelMain(false, "    gl_FragColor = colorVarying;\n")};
}

ShaderSourcePair QuadShaderSource() {
    return {kFullScreenVertexSource,
            "#version 110\nvarying vec2 uvVarying;\nuniform sampler2D texture0;\n"
            "void main()\n{\n    gl_FragColor = texture2D(texture0, uvVarying);\n}\n"};
}

ShaderSourcePair SkyBoxShaderSource(bool withSun) {
    std::string v = "#version 110\n"
                    "attribute vec3 position;\n"
                    "uniform mat4 orbix_World;\n"
                    "uniform mat4 orbix_ViewProj;\n"
                    "uniform float horizonHeight;\n"
                    "uniform float objectScale;\n";
    v += withSun ? "varying vec2 horizonVarying;\nvarying vec2 uvVarying;\nvarying vec2 uvVarying2;\nuniform "
                   "vec2 sunSize;\n"
                 : "varying vec2 horizonVarying;\n";
    // Setting z to w gives a depth of 1.0 after the divide, the farthest value. A strict less-than
    // depth test against a buffer cleared to 1.0 would therefore reject the sky.
    v += "void main()\n"
         "{\n"
         "    vec4 pos = orbix_World * vec4(position,1.0);\n"
         "    gl_Position = orbix_ViewProj * pos;\n"
         "    gl_Position.z = gl_Position.w; // force it to the back\n"
         "    horizonVarying.x = (pos.y-horizonHeight)*objectScale;\n";
    // step(position.y,0.0) is 1 for vertices at or below local y = 0 and 0 above, which limits
    // where the sun shows. The two uvs are centred on x = z = 0, and a larger sunSize component
    // makes its image smaller.
    if (withSun) {
        v += "    horizonVarying.y = step(position.y,0.0);\n"
             "    uvVarying = position.xz*sunSize.x + 0.5;\n"
             "    uvVarying2 = position.xz*sunSize.y + 0.5;\n";
    } else {
        v += "    horizonVarying.y = 0.0;\n";
    }
    v += "}\n";

    std::string p = "#version 110\n"
                    "uniform vec3 skyColor;\n"
                    "uniform vec3 horizonColor;\n"
                    "uniform float horizonSize;\n"
                    "varying vec2 horizonVarying;\n";
    if (withSun)
        p += "uniform sampler2D texture0;\nuniform vec3 sunColor;\nvarying vec2 uvVarying;\nvarying vec2 "
             "uvVarying2;\n";
    // The horizon colour fades with height, and squaring makes it fall off faster: horizonSize 2
    // at a scaled height of 0.25 gives 0.5, squared to 0.25, so a quarter of horizonColor is mixed
    // in.
    p += "void main()\n"
         "{\n"
         "    float horizon = 1.0 - min(horizonSize*horizonVarying.x, 1.0);\n"
         "    horizon *= horizon;\n"
         "    vec3 color = mix(skyColor, horizonColor, horizon);\n";
    // The texture is sampled twice, once per sun size. The first sample is squared for a tighter
    // disc, so 0.5 moves the colour a quarter of the way to 1.5 times sunColor; the second adds a
    // fainter glow at a fifth of the strength.
    if (withSun) {
        p += "    vec3 sunColor2 = (sunColor*1.5 - color) * horizonVarying.y;\n"
             "    float s = texture2D(texture0, uvVarying).r;\n"
             "    color += sunColor2 * s * s;\n"
             "    s = texture2D(texture0, uvVarying2).r;\n"
             "    color += 0.2 * sunColor2 * s;\n";
    }
    p += "    gl_FragColor = vec4(color,1.0);\n}\n";
    return {v, p};
}

} // namespace orbix

/*
 * Completes a base shader pair by appending the bodies of GetVSLighting, GetPSLighting and
 * ApplyFog, which a base source may declare and call but does not define. The template flags
 * decide which bodies are added, and the options decide what each contains. The base text goes in
 * first and the generated GLSL follows it. The vertex and pixel halves are built from the same
 * options, because the shadow varyings written by one must be declared identically by the other.
 */
#include <string>

#include "core/StringFormat.h"
#include "renderer/Shader.h"
#include "renderer/ShaderSource.h"

namespace orbix {

namespace {

// Sixteen sample offsets within -1 to 1 on both axes. They are kept as text so their digits reach
// the shader without passing through float formatting.
const char* const kPoissonDisc[16][2] = {
    {"-0.94201624", "-0.39906216"}, {"0.94558609", "-0.76890725"},  {"-0.094184101", "-0.92938870"},
    {"0.34495938", "0.29387760"},   {"-0.91588581", "0.45771432"},  {"-0.81544232", "-0.87912464"},
    {"-0.38277543", "0.27676845"},  {"0.97484398", "0.75648379"},   {"0.44323325", "-0.97511554"},
    {"0.53742981", "-0.47373420"},  {"-0.26496911", "-0.41893023"}, {"0.79197514", "0.19090188"},
    {"-0.24188840", "0.99706507"},  {"-0.81409955", "0.91437590"},  {"0.19984126", "0.78641367"},
    {"0.14383161", "-0.14100790"},
};

void VertexLighting(Lines& s, const FinalShaderOptions& o) {
    const int v = o.vertexLights;
    const bool sh = o.shadow;
    s << "uniform vec3 orbix_LightAmbient;"
      << "uniform vec3 orbix_DLightDir;"
      << "uniform vec3 orbix_DLightColor;";
    // GLSL has no zero-length arrays, so without vertex lights the two uniforms are left out.
    if (v > 0)
        s << Format("uniform vec4 orbix_VSLightPos[%d];", v)
          << Format("uniform vec4 orbix_VSLightColor[%d];", v);
    if (sh) {
        s << "uniform mat4 orbix_ShadowProj;"
          << "varying vec4 shadowVarying;"
          << "varying float depth;";
        if (o.shadowMode == 3) {
            s << "uniform mat4 orbix_Shadow2Proj;"
              << "uniform mat4 orbix_Shadow3Proj;"
              << "uniform mat4 orbix_Shadow4Proj;"
              << "varying vec3 shadow2Varying;"
              << "varying vec3 shadow3Varying;"
              << "varying vec3 shadow4Varying;";
        }
    }
    s << "vec3 GetVSLighting( vec3 normal, vec3 pos )"
      << "{";
    if (sh) {
        s << "    shadowVarying = orbix_ShadowProj * vec4(pos,1.0);";
        // Moves clip coordinates from -1..1 to the 0..1 range of a texture, so -1 becomes 0 and 1
        // stays 1. Mode 2 skips this because its coordinates must first be divided by w, which
        // ShadowTerm does per pixel.
        if (o.shadowMode != 2) {
            s << "    shadowVarying.xy = shadowVarying.xy*0.5 + 0.5;"
              << "    shadowVarying.z = shadowVarying.z*0.5 + 0.5;";
        }
        if (o.shadowMode == 3) {
            for (int i = 2; i <= 4; ++i)
                s << Format("    shadow%dVarying = (orbix_Shadow%dProj * vec4(pos,1.0)).xyz;", i, i);
            for (int i = 2; i <= 4; ++i) {
                s << Format("    shadow%dVarying.xy = shadow%dVarying.xy*0.5 + 0.5;", i, i)
                  << Format("    shadow%dVarying.z = shadow%dVarying.z*0.5 + 0.5;", i, i);
            }
        }
        // Under a perspective projection w is the distance along the view axis. The pixel shader
        // compares it with the cascade limits or the shadow range.
        s << "    depth = gl_Position.w;";
    }
    s << "    vec3 light = orbix_LightAmbient;";
    // The directional light is added in exactly one stage. With shadows or directionalInPixel set,
    // GetPSLighting adds it, and adding it here too would count it twice.
    if (!sh && !o.directionalInPixel)
        s << "    light += max(dot(-orbix_DLightDir, normal),0.0) * orbix_DLightColor;";
    for (int i = 0; i < v; ++i) {
        // The working variables are declared with the first light only, since declaring them again
        // in the same scope would not compile.
        if (i == 0) s << "    vec3 dir2;\n float atten;\n float lightRange;\n float intensity;";
        // The light's w is compared with a squared distance, so it holds the squared range. The
        // falloff is raised to the fourth power: at half the range it is 1 - 0.25 = 0.75, and
        // 0.75^4 gives about 0.32.
        s << Format("    dir2 = (orbix_VSLightPos[%d].xyz - pos);", i)
          << Format("    lightRange = orbix_VSLightPos[%d].w;", i)
          << "    atten = max(0.0, 1.0 - dot(dir2,dir2)/lightRange);"
          << "    atten *= atten; atten *= atten;"
          << "    intensity = max(0.0,dot(normalize(dir2),normal));"
          << Format("    light += orbix_VSLightColor[%d].xyz * intensity * atten; ", i);
    }
    s << "    return light;"
      << "}";
}

// Emits code that fills pd with pseudo-random offsets hashed from the pixel's position, so a given
// spot keeps its pattern from frame to frame. It reads `pos`, so it must be emitted inside
// GetPSLighting. Scale "2.0" spreads the offsets over -1..1 and "4.0" over -2..2; the subtracted
// half is chosen from the first character of the text.
void RandomSamplePattern(Lines& s, int count, const char* loopBound, const char* scale) {
    // sampleFactor is the reciprocal of the count: 1/4 is 0.25 and 1/16 is 0.0625. Any count but 4
    // gets the latter, so 4 and 16 are the counts this supports.
    s << Format("    int samples = %d; float sampleFactor = %s;", count, count == 4 ? "0.25" : "0.0625")
      << Format("    vec2 pd[%d];", count)
      << "    float base = dot(floor(pos*1000.0),vec3(0.0129898,0.078233,0.045164));"
      << Format("    for( int i = 0; i < %s; i++ ) {", loopBound)
      << "        float random = sin(float(i)*94.673 + base);"
      << "        float randomX = fract(random * 43758.5453);"
      << "        float randomY = fract(random * 55204.6122);"
      << Format("        pd[i].x = randomX*%s - %s;", scale, scale[0] == '2' ? "1.0" : "2.0")
      << Format("        pd[i].y = randomY*%s - %s;", scale, scale[0] == '2' ? "1.0" : "2.0") << "    }";
}

// Declares samples, sampleFactor and pd for smoothing 1 to 4: fixed or random offsets, four or
// sixteen of them. Level 0 emits nothing, and the single-lookup paths use none of these names.
void SamplePattern(Lines& s, int smoothing) {
    switch (smoothing) {
    case 1:
        s << "    int samples = 4; float sampleFactor = 0.25;"
          << "    vec2 pd[4];"
          << "    pd[0] = vec2(0.5785557, 0.3818373);"
          << "    pd[1] = vec2(-0.5812719, -0.451035);"
          << "    pd[2] = vec2(-0.4778019, 0.4936384);"
          << "    pd[3] = vec2(0.5724188, -0.4114415);";
        break;
    case 2:
        RandomSamplePattern(s, 4, "4", "2.0");
        break;
    case 3:
        s << "    int samples = 16; float sampleFactor = 0.0625;"
          << "    vec2 pd[16];";
        for (int k = 0; k < 16; ++k)
            s << Format("    pd[%d] = vec2( %s, %s );", k, kPoissonDisc[k][0], kPoissonDisc[k][1]);
        break;
    case 4:
        RandomSamplePattern(s, 16, "samples", "4.0");
        break;
    default:
        break;
    }
}

// Emits one branch of the cascade chain. `test` opens the brace that the last line here closes,
// and `map` picks both the sampler and the varying, so the two cannot get out of step. The step
// call yields 1, meaning shadowed, when the pixel lies at or behind the stored depth.
void CascadeBlock(Lines& s, int map, const char* test, const char* biasScale, int smoothing) {
    s << test << Format("        float pixelDepth = shadow%dVarying.z - %sbias;", map, biasScale);
    if (smoothing < 1) {
        s << Format("        shadow = step(0.0,pixelDepth - texture2D( shadowMap%d, shadow%dVarying.xy ).r);",
                    map, map);
    } else {
        // The spread of the samples grows with the gap between the stored depth and the pixel, so
        // shadows are sharp near contact and softer further away. A gap of 0.001 gives 0.3 of the
        // full offset, and gaps from about 0.0033 give all of it. Four samples are taken even when
        // pd holds sixteen, which is why the sum is scaled by 0.25.
        s << Format("        float dist = abs(texture2D( shadowMap%d, shadow%dVarying.xy ).r - pixelDepth);",
                    map, map)
          << "        dist = min( dist*300.0, 1.0 );"
          << Format("        for( int i = 0; i < 4; i++ ) shadow += step(0.0,pixelDepth - texture2D( "
                    "shadowMap%d, "
                    "shadow%dVarying.xy+pd[i]*orbix_ShadowParams.zw*vec2(dist,dist) ).r);",
                    map, map)
          << "        shadow = shadow*0.25;";
    }
    s << "    }";
}

void ShadowTerm(Lines& s, const FinalShaderOptions& o) {
    const int M = o.shadowMode, S = o.shadowSmoothing;
    // Surfaces facing away from the light skip the whole block and get no directional light. The
    // bias grows as the light grazes the surface, through (1 - dotp)^4: facing the light it is 1
    // times orbix_ShadowParams.y, at dotp 0.5 it is 1.625 times, and near grazing almost 11 times.
    // SamplePattern's declarations land inside this block, before the code that reads them.
    s << "    float dotp = dot(-orbix_DLightDir, normal);"
      << "    if ( dotp > 0.0 ) {"
      << "    vec3 dirLight = dotp * orbix_DLightColor;"
      << "    dotp = 1.0-dotp;"
      << "    dotp = dotp*dotp; dotp = dotp*dotp;"
      << "    float bias = orbix_ShadowParams.y*10.0*dotp + orbix_ShadowParams.y;";
    SamplePattern(s, S);
    if (M == 3) {
        // Starts at 0 because past the last cascade limit no branch runs, which leaves the pixel
        // fully lit.
        s << "    float shadow = 0.0;";
        // Branches run from the nearest cascade to the farthest and the first match wins, so the
        // limits must rise from w through z and y to x. The first test must be the plain `if` that
        // the others chain onto.
        CascadeBlock(s, 4, "    if( depth < orbix_ShadowParams2.w ) {", "", S);
        CascadeBlock(s, 3, "    else if( depth < orbix_ShadowParams2.z ) {", "0.5*", S);
        CascadeBlock(s, 2, "    else if( depth < orbix_ShadowParams2.y ) {", "0.25*", S);
        // The farthest cascade takes a single sample whatever the smoothing level.
        s << "    else if( depth < orbix_ShadowParams2.x ) {"
          << "        float pixelDepth = shadowVarying.z - bias;"
          << "        shadow = step(0.0,pixelDepth - texture2D( shadowMap, shadowVarying.xy ).r);"
          << "    }";
    } else {
        s << "    vec3 shadowUV = shadowVarying.xyz;";
        // The divide by w happens per pixel because its result does not interpolate linearly
        // across a triangle. The move to 0..1 has to follow it.
        if (M == 2) {
            s << "    shadowUV.xyz = shadowUV / shadowVarying.w;"
              << "    shadowUV.xy = shadowUV.xy*0.5 + 0.5;"
              << "    shadowUV.z = shadowUV.z*0.5 + 0.5;";
        }
        s << "    float pixelDepth = shadowUV.z - bias;";
        // Subtracts the bias a second time, so the pixel is compared at its depth minus twice the
        // bias.
        if (!o.supportsShadowMapping) s << "    pixelDepth -= bias;";
        // Averages all the samples, so shadow ends between 0 and 1; with 12 of 16 samples shadowed
        // it is 0.75 and a quarter of the light remains.
        if (S > 0) {
            s << "    float shadow = 0.0;"
              << "    for( int i = 0; i < samples; i++ ) {"
              << "        shadow += step(0.0,pixelDepth - texture2D( shadowMap, vec2(shadowUV.xy + "
                 "pd[i]*orbix_ShadowParams.zw) ).r);"
              << "    }"
              << "    shadow = shadow*sampleFactor;";
        } else {
            s << "    float shadow = step(0.0,pixelDepth - texture2D( shadowMap, shadowUV.xy ).r);";
        }
        // Drops the shadow once depth exceeds orbix_ShadowParams.x. The cascades need no such
        // line, as their last test already ends the range.
        s << "    shadow *= step(0.0, orbix_ShadowParams.x - depth);";
    }
    s << "    light += dirLight*(1.0-shadow);"
      << "    }";
}

// Writes GetPSLighting. The directional light's uniforms are not declared here, because
// FinalShaderSource puts them ahead of this text.
void PixelLighting(Lines& s, const FinalShaderOptions& o) {
    const int p = o.pixelLights;
    const bool sh = o.shadow;
    if (sh) {
        s << "uniform sampler2D shadowMap;"
          << "varying vec4 shadowVarying;"
          << "varying float depth;"
          << "uniform vec4 orbix_ShadowParams;";
        if (o.shadowMode == 3) {
            s << "uniform sampler2D shadowMap2;"
              << "uniform sampler2D shadowMap3;"
              << "uniform sampler2D shadowMap4;"
              << "varying vec3 shadow2Varying;"
              << "varying vec3 shadow3Varying;"
              << "varying vec3 shadow4Varying;"
              << "uniform vec4 orbix_ShadowParams2;";
        }
    }
    if (p > 0)
        s << Format("uniform vec4 orbix_PSLightPos[%d];", p)
          << Format("uniform vec4 orbix_PSLightColor[%d];", p);
    s << "vec3 GetPSLighting( vec3 normal, vec3 pos )"
      << "{"
      << "    float scale = 0.01;"
      << "    float scale2 = 0.0001;"
      << "    vec3 light = vec3(0.0,0.0,0.0);";
    if (sh)
        ShadowTerm(s, o);
    else if (o.directionalInPixel)
        s << "    light += max(dot(-orbix_DLightDir, normal),0.0) * orbix_DLightColor;"
          << "";
    for (int i = 0; i < p; ++i) {
        if (i == 0) s << "    vec3 dir;\n float atten;\n float lightRange;\n float intensity;";
        // Scaling the distance by 0.01 and the squared range by 0.0001, its square, leaves their
        // ratio unchanged while keeping the numbers small: 500 units squared becomes 25 instead of
        // 250000.
        s << Format("    dir = (orbix_PSLightPos[%d].xyz - pos) * scale;", i)
          << Format("    lightRange = orbix_PSLightPos[%d].w * scale2;", i)
          << "    atten = max(0.0, 1.0 - dot(dir,dir)/lightRange);"
          << "    atten *= atten; atten *= atten;"
          << "    intensity = max(0.0,dot(normalize(dir),normal));"
          << Format("    light += orbix_PSLightColor[%d].xyz * intensity * atten; ", i);
    }
    s << "    return light;"
      << "}";
}

void Fog(Lines& s, const std::string& basePixel, const FinalShaderOptions& o) {
    // With fog off the function must still exist, because the base shader calls it; it hands the
    // colour back unchanged.
    if (!o.fogOn) {
        s << "vec3 ApplyFog( vec3 color, vec3 pointPos )"
          << "{"
          << "    return color;"
          << "}";
        return;
    }
    const bool single = o.fogSingleColour;
    s << "";
    // The base source may already declare the camera position, and a second declaration would
    // clash. The test is a plain text search, so it relies on this exact spelling and spacing.
    if (basePixel.find("vec3 orbix_CameraPos") == std::string::npos) s << "uniform vec3 orbix_CameraPos;";
    s << "uniform vec2 fogRange;"
      << "uniform vec3 fogColor1;";
    if (!single) s << "uniform vec3 fogColor2;";
    s << ""
      << "vec3 ApplyFog( vec3 color, vec3 pointPos )"
      << "{"
      << "    vec3 viewDir = orbix_CameraPos - pointPos;"
      << "    float invDist = inversesqrt(dot(viewDir,viewDir));";
    // With unit vectors this stays within 0.001 to 0.999, so pow never sees a negative base, for
    // which GLSL leaves the result undefined.
    if (!single) s << "    float sunPoint = dot(viewDir*invDist,orbix_DLightDir)*0.499 + 0.5;";
    // invDist is reused: first 1/distance, then the distance beyond fogRange.x, then the share of
    // the surface colour that is kept. With fogRange (100, -0.01), a point 200 away keeps exp(-1),
    // about 0.37, and points nearer than 100 keep everything. The second component must be
    // negative for fog to thicken with distance.
    s << "    invDist = max( 0.0, 1.0/invDist - fogRange.x );"
      << "    invDist = exp( invDist*fogRange.y );"
      << (single ? "    vec3 fogColor = fogColor1;"
                 : "    vec3 fogColor = mix(fogColor1, fogColor2, pow(sunPoint,24.0));")
      << "    color = mix( fogColor, color, invDist );"
      << "    return color;"
      << "}";
}

} // namespace

ShaderSourcePair FinalShaderSource(const ShaderSourcePair& base, const FinalShaderOptions& o) {
    Lines vertex, pixel;
    vertex << base.vertex;
    pixel << base.pixel;
    // The flags must match what the base source calls, since a function that is called but has no
    // body fails at link time.
    if (o.templateFlags & kShaderCallsVSLighting) VertexLighting(vertex, o);
    // Declared outside both branches because lighting and two-colour fog each read them and either
    // may be added alone. The base pixel source must therefore not declare them itself.
    pixel << "uniform vec3 orbix_DLightDir;"
          << "uniform vec3 orbix_DLightColor;";
    if (o.templateFlags & kShaderCallsPSLighting) PixelLighting(pixel, o);
    if (o.templateFlags & kShaderCallsFog) Fog(pixel, base.pixel, o);
    return {vertex.text, pixel.text};
}

} // namespace orbix

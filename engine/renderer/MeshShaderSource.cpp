/*
 * Generates the GLSL of a mesh's vertex and pixel shaders from its description, and computes the
 * keys under which shaders are looked up. The two sources are written separately but must agree on
 * their varyings, so both test the same description fields. Lit or fogged sources only declare the
 * lighting and fog functions they call; the flags from MeshShaderSource tell FinalShaderSource
 * which bodies to append.
 */
#include <algorithm>
#include <string>

#include "core/StringFormat.h"
#include "renderer/Shader.h"
#include "renderer/ShaderSource.h"

namespace orbix {

// Packs the description into bits. Bit 0 is always set, so a key is never 0. A lit mesh with UVs
// and texture 0 gives 0x3 | 0x4 | 0x40000 = 0x40007.
uint32_t MeshShaderKey(const MeshShaderDesc& m) {
    uint32_t key = 1;
    if (m.Lit()) {
        key |= 3;
        // A sub-rectangle bit is set only along with its texture's bit, here 0x400000 with
        // 0x10000, so the setting cannot split keys for a texture that is not used. Textures 0 and
        // 1 follow the same pattern.
        if (m.normalMap) key |= m.texture2SubRect ? 0x410003 : 0x10003;
    }
    if (m.hasUV) key |= 0x04;
    if (m.hasUV1) key |= 0x08;
    // The bone count sizes the uniform arrays in the source, so it is part of the key: 20 bones
    // give 0x1410. Eight bits hold it, which keeps counts up to 255 distinct.
    if (m.boneCount > 0) key |= 0x10 | (static_cast<uint32_t>(m.boneCount) & 0xFF) << 8;
    if (m.texture1LightMap) key |= 0x20;
    if (m.alphaMask) key |= 0x40;
    if (m.fog) key |= 0x80;
    if (m.hasColors) key |= 0x20000;
    if (m.texture0) key |= m.texture0SubRect ? 0xC0000 : 0x40000;
    if (m.texture1) key |= m.texture1SubRect ? 0x300000 : 0x100000;
    if (m.plainColour) key |= 0x800000;
    return key;
}

// Counts are clamped first, so asking for more lights than the limit finds the same shader as
// asking for the limit. The vertex count is stored plus one, which keeps the key from being 0. Two
// pixel lights, three vertex lights and fog give 0x200 | 0x4 | 0x10000 = 0x10204.
uint32_t FinalShaderKey(const FinalShaderKeyInput& in) {
    const int p = std::clamp(in.pixelLights, 0, kMaxPixelLights);
    const int v = std::clamp(in.vertexLights, 0, kMaxVertexLights);
    uint32_t key = static_cast<uint32_t>(p) << 8 | ((static_cast<uint32_t>(v) + 1) & 0xFF);
    if (in.fogOn) key |= 0x10000;
    if (in.fogSingleColour) key |= 0x20000;
    // Mode and smoothing count only when the object really receives shadows, so all other objects
    // share one shader whatever the shadow settings. Mode 3 with smoothing 4 adds 0xC0000 and
    // 0x400000.
    if (in.shadowsOn && in.receivesShadow && in.shadowMode != 0) {
        key |= static_cast<uint32_t>(in.shadowMode & 3) << 18;
        if (in.shadowSmoothing >= 1 && in.shadowSmoothing <= 4)
            key |= static_cast<uint32_t>(in.shadowSmoothing) << 20;
    }
    return key;
}

namespace {

std::string MeshVertexSource(const MeshShaderDesc& m) {
    const bool L = m.Lit(), N = m.NormalMapped(), T = m.hasTangentAndBinormal, B = m.boneCount > 0;
    const bool F = m.fog;
    Lines s;
    s << "attribute vec3 position;";
    if (L) {
        s << "attribute vec3 normal;"
          << "varying vec3 posVarying;"
          << "varying vec3 normalVarying;"
          << "varying vec3 lightVarying;"
          << "vec3 GetVSLighting( vec3 normal, vec3 pos );"
          << "";
        // Skinned meshes need no world matrix: their blended position goes straight to the
        // view-projection matrix, so the bones must already lead to world space.
        if (!B)
            s << "uniform mat3 orbix_WorldNormal;"
              << "uniform mat4 orbix_World;";
        s << "uniform mat4 orbix_ViewProj;";
        if (N) {
            if (T)
                s << "attribute vec3 tangent;"
                  << "attribute vec3 binormal;";
            s << "varying vec3 tangentVarying;"
              << "varying vec3 binormalVarying;";
        }
    } else {
        s << "";
        // Fog needs the world position. The lit branch has already declared this varying, and
        // declaring it twice would not compile.
        if (F) s << "varying vec3 posVarying;";
        if (B)
            s << "uniform mat4 orbix_ViewProj;";
        else if (F)
            s << "uniform mat4 orbix_World;"
              << "uniform mat4 orbix_ViewProj;";
        else
            s << "uniform mat4 orbix_WorldViewProj;";
    }
    if (m.hasUV)
        s << "attribute vec2 uv;"
          << "varying vec2 uvVarying;"
          << "uniform vec4 uvBounds0;"
          << "";
    if (m.hasUV1)
        s << "attribute vec2 uv1;"
          << "varying vec2 uv1Varying;"
          << "uniform vec4 uvBounds1;"
          << "";
    if (m.hasColors)
        s << "attribute vec4 color;"
          << "varying vec4 colorVarying;"
          << "";
    // Each bone takes one vec4 in each of the two arrays. The helper function is placed ahead of
    // main because GLSL requires a function to be declared before it is called.
    if (B) {
        s << "attribute vec4 boneweights;"
          << "attribute vec4 boneindices;" << Format("uniform vec4 orbix_bonequats1[%d];", m.boneCount)
          << Format("uniform vec4 orbix_bonequats2[%d];", m.boneCount) << "";
        s.text += TransformDQFunction();
        s << "";
    }
    s << "void main()"
      << "{ ";
    if (m.hasUV) s << "    uvVarying = uv * uvBounds0.xy + uvBounds0.zw;";
    if (m.hasUV1) s << "    uv1Varying = uv1 * uvBounds1.xy + uvBounds1.zw;";
    if (m.hasColors) s << "    colorVarying = color;";
    // Builds the missing tangent frame from the normal, under the same names the attributes would
    // have, so the code below serves both cases. A normal of (0,0,1) gives tangent (-1,0,0) and
    // binormal (0,-1,0). When the normal is almost vertical its x and z are near 0 and normalising
    // them would be unstable, so the x axis is used instead.
    if (L && N && !T) {
        s << "    vec3 tangent;"
          << "    if ( abs(normal.y) > 0.999 ) tangent = vec3( normal.y,0.0,0.0 );"
          << "    else tangent = normalize( vec3(-normal.z, 0.0, normal.x) );"
          << "    vec3 binormal = normalize( vec3(normal.y*tangent.z, normal.z*tangent.x-normal.x*tangent.z, "
             "-normal.y*tangent.x) );";
    }
    if (B) {
        // These lines must leave behind `pos`, the blended position, and `q1`, the blended
        // rotation, since everything below reads them.
        s.text += BoneBlendLines();
        // Must come before the GetVSLighting call, which may read gl_Position.w as the shadow
        // depth. The unskinned branch keeps the same order.
        s << "    gl_Position = orbix_ViewProj * pos;";
        if (L) {
            // Rotates the normal by the quaternion q1 without building a matrix. The formula holds
            // for a unit quaternion; tangent and binormal are turned the same way to keep the
            // frame together.
            s << ""
              << "    normalVarying = normal + 2.0*cross( q1.xyz, cross(q1.xyz,normal) + q1.w*normal );"
              << "    posVarying = pos.xyz;"
              << "    lightVarying = GetVSLighting( normalVarying, posVarying );";
            if (N) {
                s << "    tangentVarying = tangent + 2.0*cross( q1.xyz, cross(q1.xyz,tangent) + q1.w*tangent "
                     ");"
                  << "    binormalVarying = binormal + 2.0*cross( q1.xyz, cross(q1.xyz,binormal) + "
                     "q1.w*binormal );";
            }
        } else if (F) {
            s << "    posVarying = pos.xyz;";
        }
    } else if (L) {
        // World position is computed on its own because lighting needs it as well as the
        // projection. Normalising after the normal matrix removes any scale it carries.
        s << "    vec4 pos = orbix_World * vec4(position,1.0);"
          << "    gl_Position = orbix_ViewProj * pos;"
          << "    vec3 norm = normalize(orbix_WorldNormal * normal);"
          << "    posVarying = pos.xyz;"
          << "    normalVarying = norm;"
          << "    lightVarying = GetVSLighting( norm, posVarying );";
        if (N) {
            s << "    tangentVarying = normalize(orbix_WorldNormal * tangent);"
              << "    binormalVarying = normalize(orbix_WorldNormal * binormal);";
        }
    } else if (F) {
        s << "    vec4 pos = orbix_World * vec4(position,1.0);"
          << "    gl_Position = orbix_ViewProj * pos;"
          << "    posVarying = pos.xyz;";
    } else {
        // Nothing needs the world position here, so a single combined matrix does the whole
        // transform.
        s << "    gl_Position = orbix_WorldViewProj * vec4(position,1.0);";
    }
    s << "}";
    return s.text;
}

std::string MeshPixelSource(const MeshShaderDesc& m) {
    const bool L = m.Lit(), N = m.NormalMapped(), F = m.fog;
    const bool U0 = m.hasUV, U1 = m.hasUV1, t0 = m.texture0, t1 = m.texture1;
    Lines s;
    // Texture 0 can be sampled only through the first UV set; without one it is neither declared
    // nor read.
    if (U0) {
        s << "varying vec2 uvVarying;";
        if (t0) {
            s << "uniform sampler2D texture0;";
            if (m.texture0SubRect) s << "uniform vec4 textureBounds0;";
        }
    }
    // Declared only when something may read it: texture 1, or a normal map that falls back on the
    // second UV set.
    if (U1 && (t1 || N)) s << "varying vec2 uv1Varying;";
    if (t1) {
        s << "uniform sampler2D texture1;";
        if (m.texture1SubRect) s << "uniform vec4 textureBounds1;";
    }
    if (m.hasColors) s << "varying vec4 colorVarying;";
    if (L) {
        s << "varying vec3 normalVarying;"
          << "varying vec3 lightVarying;"
          << "varying vec3 posVarying;"
          << "vec3 GetPSLighting( vec3 normal, vec3 pos );";
        if (N) {
            s << "uniform sampler2D texture2;";
            if (m.texture2SubRect) s << "uniform vec4 textureBounds2;";
            s << "varying vec3 tangentVarying;"
              << "varying vec3 binormalVarying;"
              << "uniform vec2 orbix_NormalScale;";
        }
    }
    if (F) {
        if (!L) s << "varying vec3 posVarying;";
        s << "vec3 ApplyFog( vec3 color, vec3 pointPos );";
    }
    if (!m.plainColour)
        s << "uniform vec4 orbix_MeshDiffuse;"
          << "uniform vec4 orbix_MeshEmissive;";
    // The closing semicolon belongs to this text, so both variants end the gl_FragColor statement
    // correctly.
    const std::string colourTerms = m.plainColour ? ";" : " * orbix_MeshDiffuse + orbix_MeshEmissive;";
    s << "void main()"
      << "{ ";
    s << (m.hasColors ? "    vec4 blendTex = colorVarying;" : "    vec4 blendTex = vec4(1.0,1.0,1.0,1.0);");
    if (L) {
        // Interpolating between vertices shortens the normal, so its length is restored before
        // lighting.
        s << "    vec3 norm = normalize(normalVarying);";
        if (N) {
            // The normal map takes the second UV set only when texture 1 is not there to use it.
            // Otherwise it shares the first set, which the mesh must then have, as uvVarying is
            // declared only with it.
            const char* uv = (U1 && !t1) ? "uv1Varying" : "uvVarying";
            if (m.texture2SubRect)
                s << Format("    vec2 texture2UV = %s*textureBounds2.xy + textureBounds2.zw;", uv);
            else
                s << Format("    vec2 texture2UV = %s;", uv);
            // Texels move from 0..1 to -1..1, then from tangent space to world space. A flat texel
            // (0.5, 0.5, 1.0) becomes (0,0,1) and leaves the normal as it was.
            s << "    vec3 normalmap = texture2D(texture2, texture2UV*orbix_NormalScale).xyz;"
              << "    normalmap = normalmap * 2.0 - 1.0;"
              << "    vec3 tangent = normalize(tangentVarying);"
              << "    vec3 binormal = normalize(binormalVarying);"
              << "    mat3 TBN = mat3( tangent, binormal, norm );"
              << "    norm = TBN * normalmap;";
        }
        // The normal-mapped direction affects only the light computed per pixel; lightVarying was
        // worked out at the vertices from the plain normal.
        s << "    vec3 light = lightVarying + GetPSLighting( norm, posVarying ); ";
    } else {
        s << "    vec3 light = vec3(1.0,1.0,1.0);";
    }
    if (t1) {
        // Prefers the second UV set, then the first. With neither there is nothing to sample by,
        // so white stands in for the texel.
        const char* uv = U1 ? "uv1Varying" : (U0 ? "uvVarying" : nullptr);
        if (!uv)
            s << "    vec4 tex1 = vec4(1.0,1.0,1.0,1.0);";
        else if (m.texture1SubRect)
            s << Format("    vec4 tex1 = texture2D(texture1, %s*textureBounds1.xy + textureBounds1.zw);", uv);
        else
            s << Format("    vec4 tex1 = texture2D(texture1, %s);", uv);
        // A light map adds to computed light, but on an unlit mesh it replaces the starting value
        // of 1.0, which would otherwise brighten everything. Any other second texture is
        // multiplied at double strength: 0.5 leaves the colour alone, 0 makes it black and 1.0
        // doubles it.
        if (m.texture1LightMap)
            s << (L ? "    light += tex1.rgb;" : "    light = tex1.rgb;");
        else
            s << "    blendTex *= tex1 * 2.0;";
    }
    if (U0 && t0) {
        if (m.texture0SubRect)
            s << "    vec4 texColor = texture2D(texture0, uvVarying*textureBounds0.xy + textureBounds0.zw);";
        else
            s << "    vec4 texColor = texture2D(texture0, uvVarying);";
        s << "    gl_FragColor = texColor * blendTex * vec4(light,1.0)" + colourTerms;
    } else {
        s << "    gl_FragColor = blendTex * vec4(light,1.0)" + colourTerms;
    }
    // Tests the final alpha, after vertex colour, textures and the mesh's own colour have all been
    // applied. Exactly 0.5 is kept.
    if (m.alphaMask) s << "    if ( gl_FragColor.a < 0.5 ) discard;";
    // Fog comes last so that neither light nor surface colour tints it. Alpha is left unchanged.
    if (F) s << "    gl_FragColor.rgb = ApplyFog( gl_FragColor.rgb, posVarying );";
    s << "}";
    return s.text;
}

} // namespace

// The flags follow the same conditions under which the two sources emit their calls, so a call
// added there needs its flag here. They may be skipped by passing null; a result of 0 means no
// function bodies have to be appended.
ShaderSourcePair MeshShaderSource(const MeshShaderDesc& mesh, uint32_t* flags) {
    uint32_t f = 0;
    if (mesh.Lit()) f |= kShaderCallsVSLighting | kShaderCallsPSLighting;
    if (mesh.fog) f |= kShaderCallsFog;
    if (flags) *flags = f;
    return {MeshVertexSource(mesh), MeshPixelSource(mesh)};
}

} // namespace orbix

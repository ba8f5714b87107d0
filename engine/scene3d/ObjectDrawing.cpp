/*
 * Draws one object's meshes, for the camera or for a shadow map. Both passes move the frustum into
 * the object's space once and bring stale constants up to date, then for each mesh test its box,
 * pick a shader, bind pipeline, constants and textures, and submit the vertex buffers. Stale bits
 * in the object's flags decide which constants are rebuilt, so drawing an unchanged object again
 * skips that work.
 */
#include <cmath>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "renderer/Renderer.h"
#include "renderer/ShaderLibrary.h"
#include "scene3d/DrawContext.h"
#include "scene3d/Lights.h"
#include "scene3d/Object3D.h"
#include "scene3d/ShadowMaps.h"

namespace orbix {

namespace {

// ID 0 means no image. The ID is looked up again on each draw, and a null result leaves the stage
// untextured.
Image* StageImage(const Mesh& mesh, int stage) {
    const uint32_t id = mesh.stages[stage].imageId;
    return id ? Images().Find(id) : nullptr;
}

MeshShaderDesc DescribeMesh(const Object3D& object, const Mesh& mesh, Image* const* images) {
    const MeshGeometry& g = *mesh.geometry;
    MeshShaderDesc d;
    d.hasNormals = g.Find(kAttribNormal) != nullptr;
    d.lightMode = object.HasFlag(Object3D::kLit);
    // The flag alone is not enough: without an image in stage 2 the mesh is described as having no
    // normal map. `images` needs at least three entries.
    d.normalMap = mesh.HasFlag(Mesh::kNormalMap) && images[2];
    d.hasTangentAndBinormal = g.Find(kAttribTangent) && g.Find(kAttribBinormal);
    d.hasUV = g.Find(kAttribUV) != nullptr;
    d.hasUV1 = g.Find(kAttribUV1) != nullptr;
    d.hasColors = g.Find(kAttribColor) != nullptr;
    d.fog = object.HasFlag(Object3D::kFog) && EngineConstants().fogOn;
    d.alphaMask = object.HasFlag(Object3D::kAlphaMask);
    d.texture0 = images[0] != nullptr;
    d.texture1 = images[1] != nullptr;
    d.texture1LightMap = mesh.HasFlag(Mesh::kLightMap);
    d.texture0SubRect = images[0] && images[0]->IsSubImage();
    d.texture1SubRect = images[1] && images[1]->IsSubImage();
    d.texture2SubRect = images[2] && images[2]->IsSubImage();
    d.plainColour = object.PlainColour();
    return d;
}

} // namespace

void Object3D::RefreshConstants() {
    if (flags & kWorldMatrixStale) {
        world_.SetMatrix4(TransformMatrix(GetWorldPosition(), GetWorldRotation(), GetWorldScale()).m.data());
        flags &= ~kWorldMatrixStale;
    }
    if (flags & kNormalMatrixStale) {
        // Rotation times the reciprocal absolute scale: normals stay perpendicular under
        // non-uniform scale (the shader normalises them).
        const Quat r = GetWorldRotation();
        const Vec3 s = GetWorldScale();
        // A scale of (2, -4, 0) gives (0.5, 0.25, 0): the sign is dropped, and a zero axis stays
        // zero instead of dividing by zero.
        const Vec3 inv{s.x != 0 ? 1 / std::fabs(s.x) : 0, s.y != 0 ? 1 / std::fabs(s.y) : 0,
                       s.z != 0 ? 1 / std::fabs(s.z) : 0};
        const Vec3 x = QuatRotateVector(r, {inv.x, 0, 0}), y = QuatRotateVector(r, {0, inv.y, 0}),
                   z = QuatRotateVector(r, {0, 0, inv.z});
        const float m[9] = {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
        worldNormal_.SetMatrix3(m);
        flags &= ~kNormalMatrixStale;
    }
    if (flags & kDiffuseChanged) {
        diffuse_.SetVector4(colour_[0], colour_[1], colour_[2], colour_[3]);
        flags &= ~kDiffuseChanged;
    }
    if (flags & kEmissiveChanged) {
        emissiveValue_.SetVector4(emissive_[0], emissive_[1], emissive_[2], 0);
        flags &= ~kEmissiveChanged;
    }
}

// Appends pointers to values the object holds, so the list may be used only while the object
// lives. RefreshConstants has to run before they are bound, or old values reach the shader.
void Object3D::GatherConstants(std::vector<ShaderConstantValue*>& out) {
    out.insert(out.end(), {&world_, &worldNormal_, &diffuse_, &emissiveValue_});
    for (const auto& value : alphaMaskValues_)
        if (value) out.push_back(value.get());
}

// Moving the planes once per object lets each mesh's box be tested as stored.
FrustumPlanes Object3D::LocalPlanes(const FrustumPlanes& world) {
    return PlanesInLocalSpace(world, GetWorldPosition(), GetWorldRotation(), GetWorldScale());
}

// True as soon as one mesh's box passes; an object without meshes gives false. Visibility flags
// are not looked at.
bool Object3D::InFrustum(const FrustumPlanes& planes) {
    const FrustumPlanes local = LocalPlanes(planes);
    for (const auto& m : meshes_) {
        if (BoxInsideFrustum(local, m->geometry->boundsMin, m->geometry->boundsMax)) return true;
    }
    return false;
}

void Object3D::Draw(const DrawContext& context) {
    if (!HasFlag(kVisible) || meshes_.empty()) return;
    Renderer& r = *context.renderer;
    const bool culling = context.cameraPlanes && !HasFlag(kNoScreenCulling);
    FrustumPlanes local;
    if (culling) local = LocalPlanes(*context.cameraPlanes);
    // Comes after the early return, so a hidden object keeps its stale bits until it is next
    // drawn.
    RefreshConstants();
    flags &= ~kShaderRebuild;

    // Static to keep their capacity between calls. All objects share them, so draws must not
    // overlap, and the pointer in `objectList` holds only while objectValues stays unchanged.
    static std::vector<ShaderConstantValue*> meshValues, objectValues;
    objectValues.clear();
    GatherConstants(objectValues);
    const ShaderConstantList objectList{objectValues.data(), static_cast<uint32_t>(objectValues.size())};
    Shader* quadShader = HasFlag(kQuadShaderDefault) ? GetBuiltInShader(BuiltInShader::kQuad) : nullptr;
    const bool shadowed = context.shadowsOn && HasFlag(kLit) && HasFlag(kReceivesShadow);

    for (const auto& m : meshes_) {
        Mesh& mesh = *m;
        const MeshGeometry& g = *mesh.geometry;
        if (!mesh.HasFlag(Mesh::kVisible) || g.buffers.empty()) continue;
        if (culling && !BoxInsideFrustum(local, g.boundsMin, g.boundsMax)) continue;

        // The light counts are read into `lighting` below and take part in the shader choice, so
        // the lights are picked first.
        SelectMeshLights(*this, mesh);
        Image* images[kTextureStages];
        for (int s = 0; s < kTextureStages; ++s)
            images[s] = StageImage(mesh, s);
        MeshLighting lighting;
        lighting.shadowsOn = context.shadowsOn;
        lighting.receivesShadow = HasFlag(kReceivesShadow) && HasFlag(kLit);
        lighting.vertexLights = mesh.vertexLights.count;
        lighting.pixelLights = mesh.pixelLights.count;
        Shader* shader = mesh.SelectShader(DescribeMesh(*this, mesh, images), lighting, id_, quadShader);
        if (!shader) continue;

        TextureBinding textures[kTextureStages];
        for (int s = 0; s < kTextureStages; ++s) {
            if (images[s]) textures[s] = {images[s]->Texture(), images[s]->UVBounds()};
        }
        // Shadow maps replace whatever image the mesh has in their stages: map 0 goes to stage 7,
        // and in mode 3 maps 1, 2 and 3 go to stages 6, 5 and 4.
        if (shadowed) {
            textures[7].image = context.shadowMaps[0];
            if (context.shadowMode == 3) {
                for (int k = 1; k < 4; ++k)
                    textures[7 - k].image = context.shadowMaps[k];
            }
        }
        meshValues.clear();
        mesh.GatherConstants(meshValues);
        const ShaderConstantList meshList{meshValues.data(), static_cast<uint32_t>(meshValues.size())};
        const TextureList textureList{textures, kTextureStages};

        r.BindPipeline(nullptr, shader, state_, mesh.Layout(), nullptr);
        // A nonzero result drops this mesh only; the loop goes on with the next one.
        if (r.BindShaderConstants(nullptr, shader, meshList, objectList, &textureList, nullptr) != 0)
            continue;
        for (RendererVertices* buffer : g.buffers)
            r.DrawVertices(nullptr, buffer, -1);
    }
}

void Object3D::DrawShadow(const DrawContext& context, const FrustumPlanes& lightPlanes) {
    if (!HasFlag(kCastsShadow) || !HasFlag(kVisible) || meshes_.empty()) return;
    Renderer& r = *context.renderer;
    const bool culling = !HasFlag(kNoScreenCulling);
    FrustumPlanes local;
    if (culling) local = LocalPlanes(lightPlanes);
    // The shadow pass may reach the object before Draw does, so the world matrix is brought up to
    // date here too.
    RefreshConstants();
    const bool alphaMask = HasFlag(kAlphaMask);
    static std::vector<ShaderConstantValue*> values;

    for (const auto& m : meshes_) {
        Mesh& mesh = *m;
        const MeshGeometry& g = *mesh.geometry;
        if (!mesh.HasFlag(Mesh::kCastsShadow) || g.buffers.empty()) continue;
        if (culling && !BoxInsideFrustum(local, g.boundsMin, g.boundsMax)) continue;
        // Masking needs UVs to sample the image, so a mesh without them is not given the masked
        // variant.
        Shader* shader = mesh.SelectShadowShader(alphaMask && g.Find(kAttribUV), id_);
        if (!shader) continue;
        TextureBinding texture;
        if (alphaMask) {
            if (Image* image = StageImage(mesh, 0)) texture = {image->Texture(), image->UVBounds()};
        }
        values.clear();
        mesh.GatherConstants(values);
        // The world matrix is the one object constant passed here, so it joins the mesh list and
        // the object list stays empty.
        values.push_back(&world_);
        const ShaderConstantList list{values.data(), static_cast<uint32_t>(values.size())};
        const TextureList textureList{&texture, 1};
        r.BindPipeline(nullptr, shader, ShadowRenderState(), mesh.ShadowLayout(), nullptr);
        if (r.BindShaderConstants(nullptr, shader, list, {}, &textureList, nullptr) != 0) continue;
        for (RendererVertices* buffer : g.buffers)
            r.DrawVertices(nullptr, buffer, -1);
    }
}

} // namespace orbix

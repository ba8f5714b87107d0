/*
 * Carries out the commands that change how an object or one of its meshes looks, casts shadows and
 * collides. Whole-object commands go through ChangeObject or, for settings kept on the meshes,
 * ChangeMeshes; single-mesh commands go through ChangeMesh, except the collision one, which also
 * needs the object. They hand over a small function that runs on what the ID lookup found, plus
 * the text that opens the error message. Integer switches count any nonzero value as on.
 */
#include <algorithm>

#include "core/ErrorReport.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectLookup.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Objects.h>

namespace orbix {

namespace {

// Clamps before scaling, so out-of-range values are accepted: 300 gives 1.0, -5 gives 0.0 and 51
// gives 0.2.
float Channel(int value) {
    return static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
}

void SetFlag(uint32_t id, const char* prefix, uint32_t flag, bool on) {
    ChangeObject(id, prefix, [&](Object3D& o) { o.SetFlag(flag, on); });
}

// Every mesh of the object.
template <class Change> void ChangeMeshes(uint32_t id, const char* prefix, Change&& change) {
    ChangeObject(id, prefix, [&](Object3D& o) {
        // An object without meshes passes through with nothing changed and no message from here.
        for (const auto& m : o.Meshes())
            change(*m);
    });
}

// Instances draw their source's vertices and collide with its tree, so every command that
// would change either is refused on them.
bool RefusedOnInstance(const Object3D& o, const char* command) {
    // A source ID of 0 marks an ordinary object. True means the refusal has been reported and the
    // caller must leave the object as it is.
    if (!o.InstanceSourceId()) return false;
    ReportError(std::string(command) + " cannot be used on instance objects");
    return true;
}

// A stage holds an image that exists or none: a stored missing ID would show whatever image
// is made under it later.
uint32_t ExistingImage(uint32_t imageId) {
    return Images().Exists(imageId) ? imageId : 0;
}

void SetStageImage(Mesh& mesh, uint32_t imageId, int stage) {
    // A stage outside 0 to kMeshTextureStages - 1 leaves the mesh untouched, without a message.
    if (stage < 0 || stage >= kMeshTextureStages) return;
    mesh.SetImage(stage, ExistingImage(imageId));
    // Stages 1 and 2 are also where SetLightMapImage and SetNormalMapImage put their images. A
    // plain image set there must clear the matching flag, or the mesh would go on being marked as
    // light-mapped or normal-mapped with an image that is neither.
    if (stage == 1) mesh.SetFlag(Mesh::kLightMap, false);
    if (stage == 2) mesh.SetFlag(Mesh::kNormalMap, false);
}

// Shares stage 1 with SetStageImage, so whichever of the two is called last decides both the image
// and the flag.
void SetLightMapImage(Mesh& mesh, uint32_t imageId) {
    mesh.SetImage(1, ExistingImage(imageId));
    mesh.SetFlag(Mesh::kLightMap, true);
}

// Stage 2 works the same way for normal maps: a later SetStageImage on it replaces the image and
// clears the flag.
void SetNormalMapImage(Mesh& mesh, uint32_t imageId) {
    mesh.SetImage(2, ExistingImage(imageId));
    mesh.SetFlag(Mesh::kNormalMap, true);
}

template <class Change> void ChangeMesh(uint32_t id, int index, const char* prefix, Change&& change) {
    // A null mesh ends the command here, so the change can rely on a valid reference.
    if (Mesh* mesh = FindMeshOrReport(id, index, prefix)) change(*mesh);
}

} // namespace

// Channels are converted one by one, so (255, 51, 0, 400) becomes (1.0, 0.2, 0.0, 1.0).
void SetObjectColor(uint32_t id, int r, int g, int b, int a) {
    ChangeObject(id, "Failed to set color for object ",
                 [&](Object3D& o) { o.SetColor(Channel(r), Channel(g), Channel(b), Channel(a)); });
}

void SetObjectAlpha(uint32_t id, int a) {
    ChangeObject(id, "Failed to set alpha for object ", [&](Object3D& o) { o.SetAlpha(Channel(a)); });
}

void SetObjectEmissiveColor(uint32_t id, int r, int g, int b) {
    ChangeObject(id, "Failed to set emissive color for object ",
                 [&](Object3D& o) { o.SetEmissive(Channel(r), Channel(g), Channel(b)); });
}

void SetObjectTransparency(uint32_t id, int mode) {
    ChangeObject(id, "Failed to set transparency mode for object ",
                 [&](Object3D& o) { o.SetTransparency(mode); });
}

void SetObjectBlendModes(uint32_t id, int source, int destination) {
    ChangeObject(id, "Failed to set blend modes for object ",
                 [&](Object3D& o) { o.SetBlendModes(source, destination); });
}

void SetObjectAlphaMask(uint32_t id, int on) {
    ChangeObject(id, "Failed to set alpha mask mode for object ", [&](Object3D& o) {
        o.SetFlag(Object3D::kAlphaMask, on != 0);
        // Raised whether the mask goes on or off, since both directions change it. The commands
        // that go through SetFlag do not raise it.
        o.SetFlag(Object3D::kShaderRebuild, true);
    });
}

void SetObjectCullMode(uint32_t id, int mode) {
    ChangeObject(id, "Failed to set cull mode for object ", [&](Object3D& o) { o.SetCullMode(mode); });
}

void SetObjectDepthReadMode(uint32_t id, int function) {
    ChangeObject(id, "Failed to set depth read mode for object ",
                 [&](Object3D& o) { o.SetDepthReadMode(function); });
}

void SetObjectDepthWrite(uint32_t id, int on) {
    ChangeObject(id, "Failed to set depth write mode for object ",
                 [&](Object3D& o) { o.SetDepthWrite(on != 0); });
}

void SetObjectDepthBias(uint32_t id, float bias) {
    ChangeObject(id, "Failed to set depth bias for object ", [&](Object3D& o) { o.SetDepthBias(bias); });
}

void SetObjectDepthRange(uint32_t id, float nearValue, float farValue) {
    ChangeObject(id, "Failed to set depth range for object ",
                 [&](Object3D& o) { o.SetDepthRange(nearValue, farValue); });
}

void SetObjectLightMode(uint32_t id, int on) {
    SetFlag(id, "Failed to set light mode for object ", Object3D::kLit, on != 0);
}
void SetObjectFogMode(uint32_t id, int on) {
    SetFlag(id, "Failed to set fog mode for object ", Object3D::kFog, on != 0);
}
void SetObjectCastShadow(uint32_t id, int on) {
    SetFlag(id, "Failed to set shadow cast mode for object ", Object3D::kCastsShadow, on != 0);
}
void SetObjectReceiveShadow(uint32_t id, int on) {
    SetFlag(id, "Failed to set shadow receive mode for object ", Object3D::kReceivesShadow, on != 0);
}
void SetObjectVisible(uint32_t id, int on) {
    SetFlag(id, "Failed to set visibility for object ", Object3D::kVisible, on != 0);
}
void SetObjectScreenCulling(uint32_t id, int on) {
    // The flag has the opposite sense to the command: on = 1 clears kNoScreenCulling and on = 0
    // sets it.
    SetFlag(id, "Failed to set screen culling mode for object ", Object3D::kNoScreenCulling, on == 0);
}

void SetObjectCollisionMode(uint32_t id, int on) {
    ChangeObject(id, "Failed to set collision mode for object ",
                 [&](Object3D& o) { o.SetCollision(on != 0); });
}

// Gives every mesh the same image in the same stage. Setting stage 1 or 2 this way also ends a
// light map or normal map on all of them.
void SetObjectImage(uint32_t id, uint32_t imageId, int stage) {
    ChangeMeshes(id, "Failed to set image for object ", [&](Mesh& m) { SetStageImage(m, imageId, stage); });
}

void SetObjectLightMap(uint32_t id, uint32_t imageId) {
    ChangeMeshes(id, "Failed to set lightmap for object ", [&](Mesh& m) { SetLightMapImage(m, imageId); });
}

void SetObjectNormalMap(uint32_t id, uint32_t imageId) {
    ChangeMeshes(id, "Failed to set normal map for object ", [&](Mesh& m) { SetNormalMapImage(m, imageId); });
}

void SetObjectNormalMapScale(uint32_t id, float u, float v) {
    ChangeMeshes(id, "Failed to set normal map scale for object ",
                 [&](Mesh& m) { m.SetNormalMapScale(u, v); });
}

void SetObjectUVOffset(uint32_t id, int stage, float u, float v) {
    ChangeMeshes(id, "Failed to set UV offset for object ", [&](Mesh& m) { m.SetUVOffset(stage, u, v); });
}

void SetObjectUVScale(uint32_t id, int stage, float u, float v) {
    ChangeMeshes(id, "Failed to set UV scale for object ", [&](Mesh& m) { m.SetUVScale(stage, u, v); });
}

void SetObjectShader(uint32_t id, uint32_t shaderId) {
    ChangeMeshes(id, "Failed to set shader for object ", [&](Mesh& m) { m.SetUserShader(shaderId); });
}

void SetObjectScalePermanent(uint32_t id, float x, float y, float z) {
    ChangeObject(id, "Failed to set permanent scale for object ", [&](Object3D& o) {
        // The instance test needs the object, so it runs inside the change, after the lookup. A
        // refused command leaves the scale alone.
        if (!RefusedOnInstance(o, "SetObjectScalePermanent")) o.SetScalePermanent({x, y, z});
    });
}

void FixObjectPivot(uint32_t id) {
    ChangeObject(id, "Failed to fix pivot for object ", [](Object3D& o) {
        if (!RefusedOnInstance(o, "FixObjectPivot")) o.FixPivot();
    });
}

// Prefixes passed to FindMeshOrReport end without a space, while those passed to ChangeObject end
// with one.
void SetObjectMeshVisible(uint32_t id, int mesh, int on) {
    ChangeMesh(id, mesh, "Failed to set mesh visibility for object",
               [&](Mesh& m) { m.SetFlag(Mesh::kVisible, on != 0); });
}

void SetObjectMeshCastShadow(uint32_t id, int mesh, int on) {
    ChangeMesh(id, mesh, "Failed to set mesh shadow cast mode for object",
               [&](Mesh& m) { m.SetFlag(Mesh::kCastsShadow, on != 0); });
}

void SetObjectMeshCollisionMode(uint32_t id, int mesh, int on) {
    Mesh* m = FindMeshOrReport(id, mesh, "Failed to set mesh collision for object");
    // The mesh lookup yields no object, and GeometryChanged needs one, so the object is found
    // separately. A missing mesh skips this second lookup and ends the command.
    Object3D* o = m ? Objects().Find(id) : nullptr;
    if (!o || RefusedOnInstance(*o, "SetObjectMeshCollisionMode")) return;
    m->SetFlag(Mesh::kCollision, on != 0);
    // Follows the flag, so that anything worked out from the meshes from here on sees the new
    // value.
    o->GeometryChanged();
}

void SetObjectMeshImage(uint32_t id, int mesh, uint32_t imageId, int stage) {
    ChangeMesh(id, mesh, "Failed to set mesh image for object",
               [&](Mesh& m) { SetStageImage(m, imageId, stage); });
}

void SetObjectMeshLightMap(uint32_t id, int mesh, uint32_t imageId) {
    ChangeMesh(id, mesh, "Failed to set mesh lightmap for object",
               [&](Mesh& m) { SetLightMapImage(m, imageId); });
}

void SetObjectMeshNormalMap(uint32_t id, int mesh, uint32_t imageId) {
    ChangeMesh(id, mesh, "Failed to set mesh normal map for object",
               [&](Mesh& m) { SetNormalMapImage(m, imageId); });
}

void SetObjectMeshNormalMapScale(uint32_t id, int mesh, float u, float v) {
    ChangeMesh(id, mesh, "Failed to set mesh normal map scale for object",
               [&](Mesh& m) { m.SetNormalMapScale(u, v); });
}

void SetObjectMeshUVOffset(uint32_t id, int mesh, int stage, float u, float v) {
    ChangeMesh(id, mesh, "Failed to set mesh UV offset for object",
               [&](Mesh& m) { m.SetUVOffset(stage, u, v); });
}

void SetObjectMeshUVScale(uint32_t id, int mesh, int stage, float u, float v) {
    ChangeMesh(id, mesh, "Failed to set mesh UV scale for object",
               [&](Mesh& m) { m.SetUVScale(stage, u, v); });
}

void SetObjectMeshShader(uint32_t id, int mesh, uint32_t shaderId) {
    ChangeMesh(id, mesh, "Failed to set mesh shader for object", [&](Mesh& m) { m.SetUserShader(shaderId); });
}

} // namespace orbix

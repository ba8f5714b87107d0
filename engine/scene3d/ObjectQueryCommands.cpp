/*
 * Answers read-only questions about an object by its ID. Object queries go through ReadObject,
 * which reports a missing object and yields zero or an empty string, so the result alone does not
 * tell a failure from a real zero. Mesh queries use FindMeshOrReport, which also checks the mesh
 * index, counted from 1.
 */
#include <cmath>

#include "scene3d/Camera.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectLookup.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Objects.h>

namespace orbix {

namespace {

// Rounds to the nearest integer, halves away from zero, and does not clamp: 0.5 gives 127.5 and so
// 128, 1 gives 255, 2 gives 510.
int Byte(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

// Axis 0 is x, 1 is y and anything else z. LocalBounds fills both corners, of which one component
// is kept.
float Bound(uint32_t id, bool maximum, int axis) {
    return ReadObject(id, "Failed to get size for object ", [&](Object3D& o) {
        Vec3 lo, hi;
        o.LocalBounds(lo, hi);
        const Vec3 v = maximum ? hi : lo;
        return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    });
}

// A missing object or a bad mesh index gives 0 after a report. This is the box Draw tests against
// planes moved into the object's space, so the object's position, rotation and scale are not in
// it.
float MeshBound(uint32_t id, int mesh, bool maximum, int axis) {
    const Mesh* m = FindMeshOrReport(id, mesh, "Failed to get mesh size for object");
    if (!m) return 0;
    const Vec3 v = maximum ? m->geometry->boundsMax : m->geometry->boundsMin;
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// A missing object gives 0, the same as a cleared flag; only the report tells them apart.
int Flag(uint32_t id, const char* prefix, uint32_t flag) {
    return ReadObject(id, prefix, [&](Object3D& o) { return o.HasFlag(flag) ? 1 : 0; });
}

} // namespace

// Tests without reporting, so callers can probe an ID before using it.
int GetObjectExists(uint32_t id) {
    return Objects().Exists(id) ? 1 : 0;
}

int GetObjectAlpha(uint32_t id) {
    return ReadObject(id, "Failed to GetObjectAlpha for object ",
                      [](Object3D& o) { return Byte(o.Color()[3]); });
}
int GetObjectColorRed(uint32_t id) {
    return ReadObject(id, "Failed to get color for object ", [](Object3D& o) { return Byte(o.Color()[0]); });
}
int GetObjectColorGreen(uint32_t id) {
    return ReadObject(id, "Failed to get color for object ", [](Object3D& o) { return Byte(o.Color()[1]); });
}
int GetObjectColorBlue(uint32_t id) {
    return ReadObject(id, "Failed to get color for object ", [](Object3D& o) { return Byte(o.Color()[2]); });
}
int GetObjectVisible(uint32_t id) {
    return Flag(id, "Failed to get visibility for object ", Object3D::kVisible);
}
int GetObjectCastShadowMode(uint32_t id) {
    return Flag(id, "Failed to get shadow cast mode for object ", Object3D::kCastsShadow);
}
int GetObjectReceiveShadowMode(uint32_t id) {
    return Flag(id, "Failed to get shadow receive mode for object ", Object3D::kReceivesShadow);
}
int GetObjectCullMode(uint32_t id) {
    return ReadObject(id, "Failed to get cull mode for object ", [](Object3D& o) { return o.CullMode(); });
}
int GetObjectDepthReadMode(uint32_t id) {
    return ReadObject(id, "Failed to get depth read mode for object ",
                      [](Object3D& o) { return static_cast<int>(o.State().DepthFunc()); });
}
int GetObjectDepthWrite(uint32_t id) {
    // Depth write is one bit of a packed word, so it is masked out and turned into 0 or 1.
    return ReadObject(id, "Failed to get depth write mode for object ",
                      [](Object3D& o) { return (o.State().bits & RenderState::kDepthWriteOn) ? 1 : 0; });
}
float GetObjectDepthBias(uint32_t id) {
    return ReadObject(id, "Failed to get depth bias for object ",
                      [](Object3D& o) { return o.State().depthBias; });
}
// Gives the mode number itself; any nonzero value files the object in ObjectDrawManager's
// transparent list.
int GetObjectTransparency(uint32_t id) {
    return ReadObject(id, "Failed to get transparency for object ",
                      [](Object3D& o) { return o.Transparency(); });
}

float GetObjectSizeMinX(uint32_t id) {
    return Bound(id, false, 0);
}
float GetObjectSizeMinY(uint32_t id) {
    return Bound(id, false, 1);
}
float GetObjectSizeMinZ(uint32_t id) {
    return Bound(id, false, 2);
}
float GetObjectSizeMaxX(uint32_t id) {
    return Bound(id, true, 0);
}
float GetObjectSizeMaxY(uint32_t id) {
    return Bound(id, true, 1);
}
float GetObjectSizeMaxZ(uint32_t id) {
    return Bound(id, true, 2);
}
float GetObjectMeshSizeMinX(uint32_t id, int mesh) {
    return MeshBound(id, mesh, false, 0);
}
float GetObjectMeshSizeMinY(uint32_t id, int mesh) {
    return MeshBound(id, mesh, false, 1);
}
float GetObjectMeshSizeMinZ(uint32_t id, int mesh) {
    return MeshBound(id, mesh, false, 2);
}
float GetObjectMeshSizeMaxX(uint32_t id, int mesh) {
    return MeshBound(id, mesh, true, 0);
}
float GetObjectMeshSizeMaxY(uint32_t id, int mesh) {
    return MeshBound(id, mesh, true, 1);
}
float GetObjectMeshSizeMaxZ(uint32_t id, int mesh) {
    return MeshBound(id, mesh, true, 2);
}

// The count is also the highest mesh index the mesh queries accept.
int GetObjectNumMeshes(uint32_t id) {
    return ReadObject(id, "Failed to get mesh count for object ",
                      [](Object3D& o) { return static_cast<int>(o.Meshes().size()); });
}

// An empty string can mean a failed look-up, which was reported, or a mesh without a name.
std::string GetObjectMeshName(uint32_t id, int mesh) {
    const Mesh* m = FindMeshOrReport(id, mesh, "Failed to get mesh name for object");
    return m ? m->name : std::string();
}

std::string GetObjectName(uint32_t id) {
    return ReadObject(id, "Failed to get name for object ", [](Object3D& o) { return o.name; });
}

int GetObjectNumTextures(uint32_t id) {
    return ReadObject(id, "Failed to get texture count for object ",
                      [](Object3D& o) { return static_cast<int>(o.textureNames.size()); });
}

std::string GetObjectTextureName(uint32_t id, int index) {
    return ReadObject(id, "Failed to get texture name for object ", [&](Object3D& o) {
        // Indices run from 1. Unlike a bad mesh index, one out of range gives an empty string with
        // no report.
        if (index < 1 || static_cast<size_t>(index) > o.textureNames.size()) return std::string();
        return o.textureNames[static_cast<size_t>(index) - 1];
    });
}

// Tests the mesh boxes against the current camera at the time of the call, whether or not the
// object is visible or has been drawn.
int GetObjectInScreen(uint32_t id) {
    return ReadObject(id, "Failed to GetObjectInScreen for object ", [](Object3D& o) {
        Camera* camera = CurrentCamera();
        // With no current camera the test stops before Planes is called, and the answer is 0.
        return camera && o.InFrustum(camera->Planes()) ? 1 : 0;
    });
}

} // namespace orbix

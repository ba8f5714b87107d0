/*
 * Moves, turns and reads cameras by id. Each command goes through a small helper that looks the
 * camera up and runs a callback only if it was found, so the callbacks may use their reference
 * without a check. Positions and angles are read in local terms unless the name says world; the
 * two can differ once FixCameraToObject has given the camera a parent.
 */
#include "core/ErrorReport.h"
#include "scene3d/Camera.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectLookup.h"
#include <orbix/Transforms.h>

namespace orbix {

namespace {

// The callback runs before this returns, so lambdas may capture the caller's arguments by
// reference. On a failed lookup nothing changes, and the prefix and suffix serve the error report.
template <class Change>
void ChangeCamera(uint32_t id, const char* prefix, Change&& change,
                  const char* suffix = " - camera does not exist") {
    if (Camera* camera = FindCameraOrReport(id, prefix, suffix)) change(*camera);
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything. A missing
// camera reads as 0, which a caller cannot tell from a real 0.
float Read(uint32_t id, const char* prefix, float (*read)(Camera&)) {
    Camera* camera = FindCameraOrReport(id, prefix);
    return camera ? read(*camera) : 0.0f;
}

// The same quaternion serves both cases; the flag decides whether the node applies it through
// RotateLocal or RotateGlobal.
void Turn(uint32_t id, const char* prefix, const Quat& q, bool local) {
    ChangeCamera(id, prefix, [&](Camera& c) { local ? c.RotateLocal(q) : c.RotateGlobal(q); });
}

} // namespace

void SetCameraPosition(uint32_t id, float x, float y, float z) {
    ChangeCamera(id, "Failed to set position for camera ", [&](Camera& c) { c.SetNodePosition({x, y, z}); });
}

// Replaces the rotation rather than adding to it; the three angles are combined into one
// quaternion by QuatFromEuler.
void SetCameraRotation(uint32_t id, float ax, float ay, float az) {
    ChangeCamera(id, "Failed to set rotation for camera ",
                 [&](Camera& c) { c.SetNodeRotation(QuatFromEuler(ax, ay, az)); });
}

// The parts are passed on as given, w first, without being normalised here. Callers should supply
// a unit quaternion, because the view matrix inverts the rotation by transposing it.
void SetCameraRotationQuat(uint32_t id, float w, float x, float y, float z) {
    ChangeCamera(id, "Failed to set rotation quat for camera ", [&](Camera& c) {
        c.SetNodeRotation({w, x, y, z});
    });
}

void SetCameraLookAt(uint32_t id, float x, float y, float z, float roll) {
    ChangeCamera(id, "Failed to set look at for camera ", [&](Camera& c) { c.LookAt({x, y, z}, roll); });
}

void MoveCameraLocalX(uint32_t id, float d) {
    ChangeCamera(id, "Failed to set move local x for camera ", [&](Camera& c) { c.MoveLocalX(d); });
}
void MoveCameraLocalY(uint32_t id, float d) {
    ChangeCamera(id, "Failed to set move local y for camera ", [&](Camera& c) { c.MoveLocalY(d); });
}
void MoveCameraLocalZ(uint32_t id, float d) {
    // Passes its own suffix, which differs from the default only in the capital C, so the reported
    // text for this command differs as well.
    ChangeCamera(
        id, "Failed to set move local z for camera ", [&](Camera& c) { c.MoveLocalZ(d); },
        " - Camera does not exist");
}

void RotateCameraLocalX(uint32_t id, float a) {
    Turn(id, "Failed to set rotate local x for camera ", QuatAboutX(a), true);
}
void RotateCameraLocalY(uint32_t id, float a) {
    Turn(id, "Failed to set rotate local y for camera ", QuatAboutY(a), true);
}
void RotateCameraLocalZ(uint32_t id, float a) {
    Turn(id, "Failed to set rotate local z for camera ", QuatAboutZ(a), true);
}
// The global variants build the same axis quaternion as the local ones and differ only in the last
// argument.
void RotateCameraGlobalX(uint32_t id, float a) {
    Turn(id, "Failed to set rotate global x for camera ", QuatAboutX(a), false);
}
void RotateCameraGlobalY(uint32_t id, float a) {
    Turn(id, "Failed to set rotate global y for camera ", QuatAboutY(a), false);
}
void RotateCameraGlobalZ(uint32_t id, float a) {
    Turn(id, "Failed to set rotate global z for camera ", QuatAboutZ(a), false);
}

// Reads the position relative to the parent. For a camera fixed to an object this is its offset
// from that object, not its place in the scene.
float GetCameraX(uint32_t id) {
    return Read(id, "Failed to get x for camera ", [](Camera& c) { return c.LocalPosition().x; });
}
float GetCameraY(uint32_t id) {
    return Read(id, "Failed to get y for camera ", [](Camera& c) { return c.LocalPosition().y; });
}
float GetCameraZ(uint32_t id) {
    return Read(id, "Failed to get z for camera ", [](Camera& c) { return c.LocalPosition().z; });
}
// Includes the parent's transform, so it can change when the parent object moves although the
// local position stays the same.
float GetCameraWorldX(uint32_t id) {
    return Read(id, "Failed to get world x for camera ", [](Camera& c) { return c.GetWorldPosition().x; });
}
float GetCameraWorldY(uint32_t id) {
    return Read(id, "Failed to get world y for camera ", [](Camera& c) { return c.GetWorldPosition().y; });
}
float GetCameraWorldZ(uint32_t id) {
    return Read(id, "Failed to get world z for camera ", [](Camera& c) { return c.GetWorldPosition().z; });
}
// The angle is derived from the stored quaternion, so it may differ from the value last set:
// different Euler triples can describe the same rotation.
float GetCameraAngleX(uint32_t id) {
    return Read(id, "Failed to get angle x for camera ",
                [](Camera& c) { return QuatAngleX(c.LocalRotation()); });
}
float GetCameraAngleY(uint32_t id) {
    return Read(id, "Failed to get angle y for camera ",
                [](Camera& c) { return QuatAngleY(c.LocalRotation()); });
}
float GetCameraAngleZ(uint32_t id) {
    return Read(id, "Failed to get angle z for camera ",
                [](Camera& c) { return QuatAngleZ(c.LocalRotation()); });
}
// The four quaternion getters return the local rotation exactly as stored, which avoids the
// ambiguity of the angle getters.
float GetCameraQuatW(uint32_t id) {
    return Read(id, "Failed to get quat w for camera ", [](Camera& c) { return c.LocalRotation().w; });
}
float GetCameraQuatX(uint32_t id) {
    return Read(id, "Failed to get quat x for camera ", [](Camera& c) { return c.LocalRotation().x; });
}
float GetCameraQuatY(uint32_t id) {
    return Read(id, "Failed to get quat y for camera ", [](Camera& c) { return c.LocalRotation().y; });
}
float GetCameraQuatZ(uint32_t id) {
    return Read(id, "Failed to get quat z for camera ", [](Camera& c) { return c.LocalRotation().z; });
}

void FixCameraToObject(uint32_t cameraId, uint32_t objectId) {
    Camera* camera =
        FindCameraOrReport(cameraId, "Failed to fix camera ", " to object - camera does not exist");
    if (!camera) return;
    // Object id 0 means no object: the camera is detached. This is tested before the lookup so
    // that 0 is not reported as a missing object.
    if (objectId == 0) {
        camera->RemoveFromParent();
        return;
    }
    // An unknown object is reported and leaves the camera's present parent as it was.
    if (Object3D* object = FindObjectOrReport(objectId, "Failed to fix camera to object "))
        object->AddChild(camera);
}

} // namespace orbix

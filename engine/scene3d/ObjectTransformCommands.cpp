/*
 * Sets, steps and reads the position, rotation and scale of objects by ID. Setters pass a small
 * change to ChangeObject, and getters pass a reading function to ReadObject through Read, each
 * with the text that opens the error message. Rotations are handed over as quaternions: Euler
 * angles are converted on the way in and worked out again on the way out. FixObjectToObject ties
 * an object to a parent or frees it, and for a tied object local and world values may differ.
 */
#include "core/ErrorReport.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectLookup.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Transforms.h>

namespace orbix {

namespace {

constexpr const char* kSetPosition = "Failed to set position for object ";
constexpr const char* kGetPosition = "Failed to get position for object ";
constexpr const char* kGetRotation = "Failed to get rotation for object ";

void Move(uint32_t id, Vec3 offset) {
    // A failed move is reported as a failed position change, under the same text as
    // SetObjectPosition.
    ChangeObject(id, kSetPosition, [&](Object3D& o) { o.MoveLocal(offset); });
}

void Turn(uint32_t id, const char* prefix, const Quat& q, bool local) {
    // The flag picks only the frame the turn is applied in; the quaternion is used as given either
    // way. The same quarter turn can end differently once the object is already rotated.
    ChangeObject(id, prefix, [&](Object3D& o) { local ? o.RotateLocal(q) : o.RotateGlobal(q); });
}

// A plain function pointer accepts only lambdas without captures, so each reader takes all it
// needs from the object.
float Read(uint32_t id, const char* prefix, float (*read)(Object3D&)) {
    return ReadObject(id, prefix, read);
}

} // namespace

void SetObjectPosition(uint32_t id, float x, float y, float z) {
    ChangeObject(id, kSetPosition, [&](Object3D& o) { o.SetNodePosition({x, y, z}); });
}

// The angles are degrees, which QuatFromEuler expects, and replace the whole rotation instead of
// adding to it.
void SetObjectRotation(uint32_t id, float ax, float ay, float az) {
    ChangeObject(id, "Failed to set rotation for object ",
                 [&](Object3D& o) { o.SetNodeRotation(QuatFromEuler(ax, ay, az)); });
}

void SetObjectRotationQuat(uint32_t id, float w, float x, float y, float z) {
    ChangeObject(id, "Failed to set rotation quat for object ", [&](Object3D& o) {
        // Components go in with w first and are not normalised here; a pure rotation needs a unit
        // quaternion, such as (1, 0, 0, 0) for no turn.
        o.SetNodeRotation({w, x, y, z});
    });
}

void SetObjectScale(uint32_t id, float x, float y, float z) {
    ChangeObject(id, "Failed to set scale for object ", [&](Object3D& o) { o.SetNodeScale({x, y, z}); });
}

void SetObjectLookAt(uint32_t id, float x, float y, float z, float roll) {
    ChangeObject(id, "Failed to set look at for object ", [&](Object3D& o) { o.LookAt({x, y, z}, roll); });
}

void MoveObjectLocalX(uint32_t id, float d) {
    Move(id, {d, 0, 0});
}
void MoveObjectLocalY(uint32_t id, float d) {
    Move(id, {0, d, 0});
}
void MoveObjectLocalZ(uint32_t id, float d) {
    Move(id, {0, 0, d});
}
void RotateObjectLocalX(uint32_t id, float a) {
    Turn(id, "Failed to rotate local x for object ", QuatAboutX(a), true);
}
void RotateObjectLocalY(uint32_t id, float a) {
    Turn(id, "Failed to rotate local y for object ", QuatAboutY(a), true);
}
void RotateObjectLocalZ(uint32_t id, float a) {
    Turn(id, "Failed to rotate local z for object ", QuatAboutZ(a), true);
}
void RotateObjectGlobalX(uint32_t id, float a) {
    Turn(id, "Failed to rotate global x for object ", QuatAboutX(a), false);
}
void RotateObjectGlobalY(uint32_t id, float a) {
    Turn(id, "Failed to rotate global y for object ", QuatAboutY(a), false);
}
void RotateObjectGlobalZ(uint32_t id, float a) {
    Turn(id, "Failed to rotate global z for object ", QuatAboutZ(a), false);
}

float GetObjectX(uint32_t id) {
    return Read(id, kGetPosition, [](Object3D& o) { return o.LocalPosition().x; });
}
float GetObjectY(uint32_t id) {
    return Read(id, kGetPosition, [](Object3D& o) { return o.LocalPosition().y; });
}
float GetObjectZ(uint32_t id) {
    return Read(id, kGetPosition, [](Object3D& o) { return o.LocalPosition().z; });
}
// The world getters include what the object inherits from its parents; the local ones above do
// not.
float GetObjectWorldX(uint32_t id) {
    return Read(id, kGetPosition, [](Object3D& o) { return o.GetWorldPosition().x; });
}
float GetObjectWorldY(uint32_t id) {
    return Read(id, kGetPosition, [](Object3D& o) { return o.GetWorldPosition().y; });
}
float GetObjectWorldZ(uint32_t id) {
    return Read(id, kGetPosition, [](Object3D& o) { return o.GetWorldPosition().z; });
}
// Worked out from the quaternion, which keeps no count of whole turns: 370 and 10 degrees set the
// same orientation, so the number read need not be the one set.
float GetObjectAngleX(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return QuatAngleX(o.LocalRotation()); });
}
float GetObjectAngleY(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return QuatAngleY(o.LocalRotation()); });
}
float GetObjectAngleZ(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return QuatAngleZ(o.LocalRotation()); });
}
float GetObjectWorldAngleX(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return QuatAngleX(o.GetWorldRotation()); });
}
float GetObjectWorldAngleY(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return QuatAngleY(o.GetWorldRotation()); });
}
float GetObjectWorldAngleZ(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return QuatAngleZ(o.GetWorldRotation()); });
}
// One component per call; a rotation read in four calls is consistent only if nothing turns the
// object in between.
float GetObjectQuatW(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.LocalRotation().w; });
}
float GetObjectQuatX(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.LocalRotation().x; });
}
float GetObjectQuatY(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.LocalRotation().y; });
}
float GetObjectQuatZ(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.LocalRotation().z; });
}
float GetObjectWorldQuatW(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.GetWorldRotation().w; });
}
float GetObjectWorldQuatX(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.GetWorldRotation().x; });
}
float GetObjectWorldQuatY(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.GetWorldRotation().y; });
}
float GetObjectWorldQuatZ(uint32_t id) {
    return Read(id, kGetRotation, [](Object3D& o) { return o.GetWorldRotation().z; });
}

void FixObjectToObject(uint32_t id, uint32_t parentId) {
    Object3D* child = FindObjectOrReport(id, "Failed to fix object ");
    if (!child) return;
    // 0 means no parent and is tested before the parent lookup, so detaching reports no missing
    // parent.
    if (parentId == 0) {
        child->RemoveFromParent();
        return;
    }
    // An unknown parent is reported and the child keeps the link it had.
    if (Object3D* parent = FindObjectOrReport(parentId, "Failed to fix to object ")) parent->AddChild(child);
}

} // namespace orbix

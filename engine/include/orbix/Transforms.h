#pragma once
// Moving, turning and parenting objects and cameras. Positions are world units, angles
// degrees; Euler angles are applied Z, then X, then Y about fixed axes, and +Z is forward.
// Plain getters and setters work in the parent's space (the world when there is no parent);
// the World getters give the result after every parent. A command given an object or camera
// ID that does not exist reports it and returns 0. Only camera 1 exists.
#include <cstdint>

namespace orbix {

// Places the object in its parent's space.
void SetObjectPosition(uint32_t id, float x, float y, float z);
// Sets the object's rotation from Euler angles in degrees.
void SetObjectRotation(uint32_t id, float ax, float ay, float az);
// Sets the object's rotation as a quaternion (w first).
void SetObjectRotationQuat(uint32_t id, float w, float x, float y, float z);
// Scale factors along the object's own axes (1 is the mesh's size).
void SetObjectScale(uint32_t id, float x, float y, float z);
// Turns the object so its +Z axis points at the world point, then rolls it `roll` degrees
// about that axis.
void SetObjectLookAt(uint32_t id, float x, float y, float z, float roll);
// Moves the object along its own X, Y or Z axis by `distance` world units.
void MoveObjectLocalX(uint32_t id, float distance);
void MoveObjectLocalY(uint32_t id, float distance); // along its Y axis
void MoveObjectLocalZ(uint32_t id, float distance); // along its Z axis (forward)
// Turns the object about its own X, Y or Z axis.
void RotateObjectLocalX(uint32_t id, float degrees);
void RotateObjectLocalY(uint32_t id, float degrees); // about its Y axis
void RotateObjectLocalZ(uint32_t id, float degrees); // about its Z axis
// Turns the object about the fixed X, Y or Z axis of its parent's space.
void RotateObjectGlobalX(uint32_t id, float degrees);
void RotateObjectGlobalY(uint32_t id, float degrees); // about the fixed Y axis
void RotateObjectGlobalZ(uint32_t id, float degrees); // about the fixed Z axis
// Position in the parent's space.
float GetObjectX(uint32_t id);
float GetObjectY(uint32_t id); // Y in the parent's space
float GetObjectZ(uint32_t id); // Z in the parent's space
// Position in the world.
float GetObjectWorldX(uint32_t id);
float GetObjectWorldY(uint32_t id); // world Y
float GetObjectWorldZ(uint32_t id); // world Z
// Euler angles in the parent's space, in degrees.
float GetObjectAngleX(uint32_t id);
float GetObjectAngleY(uint32_t id); // angle about Y
float GetObjectAngleZ(uint32_t id); // angle about Z
// Euler angles in the world, in degrees.
float GetObjectWorldAngleX(uint32_t id);
float GetObjectWorldAngleY(uint32_t id); // angle about Y
float GetObjectWorldAngleZ(uint32_t id); // angle about Z
// Rotation quaternion in the parent's space.
float GetObjectQuatW(uint32_t id);
float GetObjectQuatX(uint32_t id); // quaternion x
float GetObjectQuatY(uint32_t id); // quaternion y
float GetObjectQuatZ(uint32_t id); // quaternion z
// Rotation quaternion in the world.
float GetObjectWorldQuatW(uint32_t id);
float GetObjectWorldQuatX(uint32_t id); // quaternion x
float GetObjectWorldQuatY(uint32_t id); // quaternion y
float GetObjectWorldQuatZ(uint32_t id); // quaternion z
// Makes the object a child of the parent, keeping its local position, rotation and scale
// (so it moves with the parent); parent 0 detaches it.
void FixObjectToObject(uint32_t id, uint32_t parentId);

// The camera commands below work as the object commands above.
void SetCameraPosition(uint32_t id, float x, float y, float z);
void SetCameraRotation(uint32_t id, float ax, float ay, float az);           // Euler angles in degrees
void SetCameraRotationQuat(uint32_t id, float w, float x, float y, float z); // as a quaternion, w first
// Turns the camera to look at the world point, rolled `roll` degrees.
void SetCameraLookAt(uint32_t id, float x, float y, float z, float roll);
void MoveCameraLocalX(uint32_t id, float distance);   // along its X axis
void MoveCameraLocalY(uint32_t id, float distance);   // along its Y axis
void MoveCameraLocalZ(uint32_t id, float distance);   // along its Z axis (forward)
void RotateCameraLocalX(uint32_t id, float degrees);  // about its X axis
void RotateCameraLocalY(uint32_t id, float degrees);  // about its Y axis
void RotateCameraLocalZ(uint32_t id, float degrees);  // about its Z axis
void RotateCameraGlobalX(uint32_t id, float degrees); // about the fixed X axis
void RotateCameraGlobalY(uint32_t id, float degrees); // about the fixed Y axis
void RotateCameraGlobalZ(uint32_t id, float degrees); // about the fixed Z axis
// Position in the parent's space.
float GetCameraX(uint32_t id);
float GetCameraY(uint32_t id); // Y in the parent's space
float GetCameraZ(uint32_t id); // Z in the parent's space
// Position in the world.
float GetCameraWorldX(uint32_t id);
float GetCameraWorldY(uint32_t id); // world Y
float GetCameraWorldZ(uint32_t id); // world Z
// Euler angles in the parent's space, in degrees.
float GetCameraAngleX(uint32_t id);
float GetCameraAngleY(uint32_t id); // angle about Y
float GetCameraAngleZ(uint32_t id); // angle about Z
// Rotation quaternion in the parent's space.
float GetCameraQuatW(uint32_t id);
float GetCameraQuatX(uint32_t id); // quaternion x
float GetCameraQuatY(uint32_t id); // quaternion y
float GetCameraQuatZ(uint32_t id); // quaternion z
// Makes the camera a child of the object, so it moves with it; object 0 detaches it.
void FixCameraToObject(uint32_t cameraId, uint32_t objectId);

} // namespace orbix

#pragma once
// Moving, turning and parenting objects and cameras. Angles in degrees; Euler angles are
// applied Z, then X, then Y about fixed axes.
#include <cstdint>

namespace orbix {

void SetObjectPosition(uint32_t id, float x, float y, float z);
void SetObjectRotation(uint32_t id, float ax, float ay, float az);
void SetObjectRotationQuat(uint32_t id, float w, float x, float y, float z);
void SetObjectScale(uint32_t id, float x, float y, float z);
void SetObjectLookAt(uint32_t id, float x, float y, float z, float roll);
void MoveObjectLocalX(uint32_t id, float distance);
void MoveObjectLocalY(uint32_t id, float distance);
void MoveObjectLocalZ(uint32_t id, float distance);
void RotateObjectLocalX(uint32_t id, float degrees);
void RotateObjectLocalY(uint32_t id, float degrees);
void RotateObjectLocalZ(uint32_t id, float degrees);
void RotateObjectGlobalX(uint32_t id, float degrees);
void RotateObjectGlobalY(uint32_t id, float degrees);
void RotateObjectGlobalZ(uint32_t id, float degrees);
float GetObjectX(uint32_t id);
float GetObjectY(uint32_t id);
float GetObjectZ(uint32_t id);
float GetObjectWorldX(uint32_t id);
float GetObjectWorldY(uint32_t id);
float GetObjectWorldZ(uint32_t id);
float GetObjectAngleX(uint32_t id);
float GetObjectAngleY(uint32_t id);
float GetObjectAngleZ(uint32_t id);
float GetObjectWorldAngleX(uint32_t id);
float GetObjectWorldAngleY(uint32_t id);
float GetObjectWorldAngleZ(uint32_t id);
float GetObjectQuatW(uint32_t id);
float GetObjectQuatX(uint32_t id);
float GetObjectQuatY(uint32_t id);
float GetObjectQuatZ(uint32_t id);
float GetObjectWorldQuatW(uint32_t id);
float GetObjectWorldQuatX(uint32_t id);
float GetObjectWorldQuatY(uint32_t id);
float GetObjectWorldQuatZ(uint32_t id);
void FixObjectToObject(uint32_t id, uint32_t parentId);

void SetCameraPosition(uint32_t id, float x, float y, float z);
void SetCameraRotation(uint32_t id, float ax, float ay, float az);
void SetCameraRotationQuat(uint32_t id, float w, float x, float y, float z);
void SetCameraLookAt(uint32_t id, float x, float y, float z, float roll);
void MoveCameraLocalX(uint32_t id, float distance);
void MoveCameraLocalY(uint32_t id, float distance);
void MoveCameraLocalZ(uint32_t id, float distance);
void RotateCameraLocalX(uint32_t id, float degrees);
void RotateCameraLocalY(uint32_t id, float degrees);
void RotateCameraLocalZ(uint32_t id, float degrees);
void RotateCameraGlobalX(uint32_t id, float degrees);
void RotateCameraGlobalY(uint32_t id, float degrees);
void RotateCameraGlobalZ(uint32_t id, float degrees);
float GetCameraX(uint32_t id);
float GetCameraY(uint32_t id);
float GetCameraZ(uint32_t id);
float GetCameraWorldX(uint32_t id);
float GetCameraWorldY(uint32_t id);
float GetCameraWorldZ(uint32_t id);
float GetCameraAngleX(uint32_t id);
float GetCameraAngleY(uint32_t id);
float GetCameraAngleZ(uint32_t id);
float GetCameraQuatW(uint32_t id);
float GetCameraQuatX(uint32_t id);
float GetCameraQuatY(uint32_t id);
float GetCameraQuatZ(uint32_t id);
void FixCameraToObject(uint32_t cameraId, uint32_t objectId);

}  // namespace orbix

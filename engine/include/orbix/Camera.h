#pragma once
// Camera settings and the projections between the world and the virtual screen (camera 1).
#include <cstdint>

namespace orbix {

void SetCameraFOV(uint32_t id, float degrees);
void SetCameraRange(uint32_t id, float nearValue, float farValue);
void SetCameraAspect(uint32_t id, float aspect);
void SetCameraOrthoWidth(uint32_t id, float width);
void SetCameraBounds(uint32_t id, float left, float right, float top, float bottom);
void SetCameraOffCenter(uint32_t id, int on);
float GetCameraFOV(uint32_t id);

// Virtual screen coordinates of a world point; a point at or behind the camera gives
// −100000 (off every screen), never infinity.
float GetScreenXFrom3D(float x, float y, float z);
float GetScreenYFrom3D(float x, float y, float z);
// The world direction through a virtual screen point.
float Get3DVectorXFromScreen(float x, float y);
float Get3DVectorYFromScreen(float x, float y);
float Get3DVectorZFromScreen(float x, float y);

}  // namespace orbix

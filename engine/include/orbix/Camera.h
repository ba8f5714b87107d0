#pragma once
// The 3D camera and the projections between the world and the virtual screen. Only camera 1
// exists; it starts with a 70 degree horizontal field of view, a range of 1 to 1000 world
// units and the window's aspect, which it follows as the window changes. A command given
// another camera ID reports that the camera does not exist and returns 0.
#include <cstdint>

namespace orbix {

// Horizontal field of view in degrees (above 179 counts as 179); 0 makes the camera
// orthographic. A negative value is reported.
void SetCameraFOV(uint32_t id, float degrees);
// Near and far clipping distances in world units; a near value of 0 or less, or not below
// the far value, is reported.
void SetCameraRange(uint32_t id, float nearValue, float farValue);
// Width / height of the view (values of 0 or less are reported); the next window resize
// sets it to the window's shape again.
void SetCameraAspect(uint32_t id, float aspect);
// Half the width the orthographic camera (FOV 0) shows, in world units; 0 or less is
// reported.
void SetCameraOrthoWidth(uint32_t id, float width);
// The view's edges for an off-centre projection, in world units: on the near plane for a
// perspective camera, across the view for an orthographic one.
void SetCameraBounds(uint32_t id, float left, float right, float top, float bottom);
// 1 projects through the bounds set by SetCameraBounds instead of centring the view.
void SetCameraOffCenter(uint32_t id, int on);
// Horizontal field of view in degrees (0 when orthographic).
float GetCameraFOV(uint32_t id);
// The 3D scene's resolution as a fraction of the canvas's pixel width and height, 0.25 to 1
// (default 1): below 1 the scene is drawn offscreen at that size and scaled up to the canvas,
// while 2D stays sharp at full size. A value outside the range is reported and ignored;
// ResetEngine restores 1.
void SetRenderScale(float scale);
float GetRenderScale();

// Virtual screen coordinates of a world point; a point at or behind the camera gives
// −100000 (off every screen), never infinity.
float GetScreenXFrom3D(float x, float y, float z);
float GetScreenYFrom3D(float x, float y, float z); // Y of the same
// The world direction through a virtual screen point (unit length for a perspective camera).
float Get3DVectorXFromScreen(float x, float y);
float Get3DVectorYFromScreen(float x, float y); // Y component
float Get3DVectorZFromScreen(float x, float y); // Z component

} // namespace orbix

#pragma once
// Where the frame cycle calls the 3D scene. Per frame, in this order: RenderScene3DShadows at
// the start of the render stage (before anything is drawn to the screen), the back 2D pass,
// RenderScene3D, then the front 2D pass.
#include "core/Math3D.h"

namespace orbix {

// After the renderer and its built-in shaders are up: camera 1 at (0, 10, −20) looking at the
// origin with the display's aspect, the default sun, ambient light, fog and shadow settings,
// and the object and camera tween targets.
void StartScene3D();
// Renders the shadow maps when shadow mapping is on and the sun is active.
void RenderScene3DShadows();
// Draws every object: opaque ones in insertion order, then transparent ones far to near.
void RenderScene3D();
// Deletes every object, camera and point light, then restores the start-up state
// (camera 1 anew, fog colour (161, 186, 209), render scale 1).
void ResetScene3D();
// Frees everything, GPU resources included; before the renderer goes.
void StopScene3D();
// On every window or resolution change: every camera's aspect (width / height).
void SetScene3DAspect(float aspect);
// The camera the scene is drawn with, for what is drawn with it afterwards (3D particles):
// its matrices and the world directions of its right and up axes. False before the start.
bool Scene3DCameraView(Mat4& view, Mat4& projection, Vec3& right, Vec3& up);
// The render scale set by SetRenderScale.
float Scene3DRenderScale();
// Whether the scene holds any object to draw, seen or not.
bool Scene3DHasObjects();
// Objects drawn by the last RenderScene3D (statistics).
int Scene3DDrawnObjects();

} // namespace orbix

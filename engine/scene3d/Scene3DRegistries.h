#pragma once
// The ID registries of the 3D families and the camera the scene is drawn with.
#include "core/Registry.h"

namespace orbix {

class Object3D;
class Camera;
struct PointLight;

Registry<Object3D>& Objects();
Registry<Camera>& Cameras();
Registry<PointLight>& PointLights();

// Camera 1 once the scene has started; null before.
Camera* CurrentCamera();

} // namespace orbix

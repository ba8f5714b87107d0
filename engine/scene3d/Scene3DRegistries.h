#pragma once
// The ID registries of the 3D families and the camera the scene is drawn with.
#include "core/Registry.h"

namespace orbix {

class cObject3D;
class cCamera;
struct PointLight;

Registry<cObject3D>& Objects();
Registry<cCamera>& Cameras();
Registry<PointLight>& PointLights();

// Camera 1 once the scene has started; null before.
cCamera* CurrentCamera();

} // namespace orbix

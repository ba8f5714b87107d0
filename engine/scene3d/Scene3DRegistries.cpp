#include "scene3d/Scene3DRegistries.h"

#include "scene3d/Lights.h"
#include "scene3d/cCamera.h"
#include "scene3d/cObject3D.h"

namespace orbix {

Registry<cObject3D>& Objects() {
    static Registry<cObject3D> registry(1024);
    return registry;
}

Registry<cCamera>& Cameras() {
    static Registry<cCamera> registry(16);
    return registry;
}

Registry<PointLight>& PointLights() {
    static Registry<PointLight> registry(64);
    return registry;
}

cCamera* CurrentCamera() {
    return Cameras().Find(1);
}

} // namespace orbix

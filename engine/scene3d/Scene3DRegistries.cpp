/*
 * Holds the 3D registries as function-local statics, built on first call, so no caller depends on
 * the initialisation order of globals in other source files.
 */
#include "scene3d/Scene3DRegistries.h"

#include "scene3d/Camera.h"
#include "scene3d/Lights.h"
#include "scene3d/Object3D.h"

namespace orbix {

Registry<Object3D>& Objects() {
    static Registry<Object3D> registry(1024);
    return registry;
}

Registry<Camera>& Cameras() {
    static Registry<Camera> registry(16);
    return registry;
}

Registry<PointLight>& PointLights() {
    static Registry<PointLight> registry(64);
    return registry;
}

Camera* CurrentCamera() {
    return Cameras().Find(1);
}

} // namespace orbix

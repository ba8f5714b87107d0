/*
 * Copies out the current camera's matrices and turns the unit X and Y axes by its world rotation;
 * without a camera the outputs stay untouched.
 */
#include "scene3d/Scene3DFrame.h"

#include "scene3d/Camera.h"
#include "scene3d/Scene3DRegistries.h"

namespace orbix {

bool Scene3DCameraView(Mat4& view, Mat4& projection, Vec3& right, Vec3& up) {
    Camera* camera = CurrentCamera();
    if (!camera) return false;
    view = camera->ViewMatrix();
    projection = camera->ProjMatrix();
    const Quat rotation = camera->GetWorldRotation();
    right = QuatRotateVector(rotation, {1, 0, 0});
    up = QuatRotateVector(rotation, {0, 1, 0});
    return true;
}

} // namespace orbix

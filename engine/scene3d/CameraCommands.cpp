/*
 * Exposes camera settings and screen conversion as free functions. The setters find a camera by
 * id, check the arguments where a limit applies, and hand over to Camera, which relies on its
 * callers for that checking. The screen functions take no id and work on the current camera
 * instead.
 */
#include <orbix/Camera.h>

#include "core/ErrorReport.h"
#include "scene3d/Camera.h"
#include "scene3d/ObjectLookup.h"
#include "scene3d/Scene3DRegistries.h"

namespace orbix {

namespace {

// With no current camera the three vector getters return 0, which no perspective direction does in
// all three parts at once.
Vec3 ScreenDirection(float x, float y) {
    Camera* camera = CurrentCamera();
    return camera ? camera->ScreenToWorldDirection(x, y) : Vec3{};
}

// The result says only whether a current camera exists. A point behind a perspective camera still
// returns true, with both coordinates set to the off-screen value.
bool Project(float x, float y, float z, float& sx, float& sy) {
    Camera* camera = CurrentCamera();
    if (!camera) return false;
    camera->WorldToScreen({x, y, z}, sx, sy);
    return true;
}

} // namespace

void SetCameraFOV(uint32_t id, float degrees) {
    Camera* camera = FindCameraOrReport(id, "Failed to set FOV for camera ");
    if (!camera) return;
    // Zero passes on purpose, as it switches the camera to orthographic projection. Large values
    // pass too, and Camera clamps them to 179.
    if (degrees < 0) {
        ReportError("Failed to set camera field of view, value must be greater than or equal to 0");
        return;
    }
    camera->SetFOV(degrees);
}

void SetCameraRange(uint32_t id, float nearValue, float farValue) {
    Camera* camera = FindCameraOrReport(id, "Failed to set range for camera ");
    if (!camera) return;
    if (nearValue <= 0) {
        ReportError("Failed to set camera range, near value must be greater than 0.");
        return;
    }
    // Equal values are refused as well, because the depth terms divide by far - near.
    if (nearValue >= farValue) {
        ReportError("Failed to set camera range, near value must be less than far value.");
        return;
    }
    camera->SetRange(nearValue, farValue);
}

void SetCameraAspect(uint32_t id, float aspect) {
    Camera* camera = FindCameraOrReport(id, "Failed to set aspect for camera ");
    if (!camera) return;
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(aspect > 0)) {
        ReportError("Failed to set camera aspect ratio, value must be greater than 0.");
        return;
    }
    camera->SetAspect(aspect);
}

void SetCameraOrthoWidth(uint32_t id, float width) {
    Camera* camera = FindCameraOrReport(id, "Failed to set ortho width for camera ");
    if (!camera) return;
    if (!(width > 0)) {
        ReportError("Failed to set camera ortho width, value must be greater than 0.");
        return;
    }
    // This also resets the camera's bounds, so call it before SetCameraBounds when both are used.
    camera->SetOrthoWidth(width);
}

void SetCameraBounds(uint32_t id, float left, float right, float top, float bottom) {
    if (Camera* camera = FindCameraOrReport(id, "Failed to set bounds for camera "))
        camera->SetBounds(left, right, top, bottom);
}

void SetCameraOffCenter(uint32_t id, int on) {
    if (Camera* camera = FindCameraOrReport(id, "Failed to set off center for camera "))
        camera->SetOffCentre(on != 0);
}

float GetCameraFOV(uint32_t id) {
    Camera* camera = FindCameraOrReport(id, "Failed to get FOV for camera ");
    // A result of 0 can mean a missing camera or an orthographic one.
    return camera ? camera->FOV() : 0.0f;
}

float GetScreenXFrom3D(float x, float y, float z) {
    // These zeros are the answer when there is no current camera, since Project then leaves them
    // untouched.
    float sx = 0, sy = 0;
    Project(x, y, z, sx, sy);
    return sx;
}

float GetScreenYFrom3D(float x, float y, float z) {
    float sx = 0, sy = 0;
    Project(x, y, z, sx, sy);
    return sy;
}

float Get3DVectorXFromScreen(float x, float y) {
    return ScreenDirection(x, y).x;
}
float Get3DVectorYFromScreen(float x, float y) {
    return ScreenDirection(x, y).y;
}
float Get3DVectorZFromScreen(float x, float y) {
    return ScreenDirection(x, y).z;
}

} // namespace orbix

/*
 * Turns IDs into pointers, reporting a failed look-up and returning null, so callers only have to
 * test the pointer.
 */
#include "scene3d/ObjectLookup.h"

#include "core/ErrorReport.h"
#include "scene3d/Camera.h"
#include "scene3d/Object3D.h"
#include "scene3d/Scene3DRegistries.h"

namespace orbix {

Object3D* FindObjectOrReport(uint32_t id, const char* prefix) {
    Object3D* object = Objects().Find(id);
    if (!object) ReportError(prefix + std::to_string(id) + " - object does not exist");
    return object;
}

Camera* FindCameraOrReport(uint32_t id, const char* prefix, const char* suffix) {
    Camera* camera = Cameras().Find(id);
    if (!camera) ReportError(prefix + std::to_string(id) + suffix);
    return camera;
}

Mesh* FindMeshOrReport(uint32_t id, int index, const char* prefix) {
    // Here `prefix` has no trailing space, unlike the one FindObjectOrReport takes, which puts the
    // ID straight after it.
    Object3D* object = FindObjectOrReport(id, (std::string(prefix) + " ").c_str());
    if (!object) return nullptr;
    // With three meshes, 1 to 3 pass and 0 or 4 is reported. Testing for below 1 first keeps a
    // negative index out of the size_t cast.
    if (index < 1 || static_cast<size_t>(index) > object->Meshes().size()) {
        ReportError(std::string(prefix) + " " + std::to_string(id) + " mesh " + std::to_string(index) +
                    " - mesh index is out of range");
        return nullptr;
    }
    return object->Meshes()[static_cast<size_t>(index) - 1].get();
}

} // namespace orbix

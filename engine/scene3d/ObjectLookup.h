#pragma once
// The one look-up every object and camera command goes through: a missing ID is reported as
// prefix + ID + suffix and gives null.
#include <cstdint>
#include <string>
#include <utility>

namespace orbix {

class Object3D;
class Camera;
class Mesh;

Object3D* FindObjectOrReport(uint32_t id, const char* prefix);
Camera* FindCameraOrReport(uint32_t id, const char* prefix, const char* suffix = " - camera does not exist");
// The object's mesh `index` (from 1), or null after reporting prefix + " %d mesh %d - mesh index
// is out of range" (or the missing object).
Mesh* FindMeshOrReport(uint32_t id, int index, const char* prefix);

} // namespace orbix

namespace orbix {

// Runs `change` on the object when it exists (reporting it otherwise).
template <class Change> void ChangeObject(uint32_t id, const char* prefix, Change&& change) {
    if (Object3D* object = FindObjectOrReport(id, prefix)) change(*object);
}

// The object's value through `read`, or `fallback` (after the report) when it is missing.
template <class Read, class T = decltype(std::declval<Read>()(std::declval<Object3D&>()))>
T ReadObject(uint32_t id, const char* prefix, Read&& read, T fallback = T{}) {
    Object3D* object = FindObjectOrReport(id, prefix);
    return object ? read(*object) : fallback;
}

} // namespace orbix

/*
 * Creates objects from model files, under a free ID or one the caller gives. Each command holds a
 * ModelData that the build callback fills while the object is being created; the versions with
 * children then read it again to attach bones and child objects.
 */
#include "scene3d/Object3D.h"
#include "scene3d/ObjectLoading.h"
#include "scene3d/ObjectRegistration.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/models/ModelReader.h"
#include <orbix/Objects.h>

namespace orbix {

namespace {

const CreateMessages kLoad{"Failed to load object - No free IDs found",
                           "Failed to load object %d, ID must be greater than 0", "Failed to load object "};

// A failed read still leaves the object, empty, under its ID.
BuildObject FromFile(const std::string& file, float height, bool withChildren, ModelData& model) {
    // Captures `file` and `model` by reference, so it must run before the calling command returns.
    return [&file, height, withChildren, &model](Object3D& o) {
        // The reset drops half-read data, and the empty node list makes the later attach step do
        // nothing.
        if (!ReadModel(file, height, withChildren, model)) model = ModelData{};
        BuildObjectFromModel(o, model, withChildren);
    };
}

void AttachChildren(uint32_t id, const ModelData& model) {
    if (Object3D* object = id ? Objects().Find(id) : nullptr) AttachModelHierarchy(*object, model);
}

} // namespace

uint32_t LoadObject(const std::string& file, float height) {
    ModelData model;
    return CreateAutoObject(kLoad, FromFile(file, height, false, model));
}

void LoadObject(uint32_t id, const std::string& file, float height) {
    ModelData model;
    CreateObjectWithId(id, kLoad, FromFile(file, height, false, model));
}

uint32_t LoadObjectWithChildren(const std::string& file) {
    ModelData model;
    const uint32_t id = CreateAutoObject(kLoad, FromFile(file, 0, true, model));
    AttachChildren(id, model);
    return id;
}

void LoadObjectWithChildren(uint32_t id, const std::string& file) {
    ModelData model;
    // Attaching only on success keeps the children off an object that might already hold this ID.
    if (CreateObjectWithId(id, kLoad, FromFile(file, 0, true, model))) AttachChildren(id, model);
}

} // namespace orbix

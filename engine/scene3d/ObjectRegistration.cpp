/*
 * Builds objects, enters them in the draw manager and hands their ownership to the object
 * registry; destruction undoes both and stops the object's tweens. The creating functions differ
 * in how the ID is chosen and what is reported, and each passes Make as the factory. The draw
 * manager is given raw pointers, so an object leaves it before being freed.
 */
#include "scene3d/ObjectRegistration.h"

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectDrawManager.h"
#include "scene3d/Scene3DRegistries.h"
#include "tween/Tween3DTargets.h"

namespace orbix {

namespace {

std::unique_ptr<Object3D> Make(uint32_t id, const BuildObject& build) {
    auto object = std::make_unique<Object3D>(id);
    build(*object);
    ObjectManager().AddObject(object.get());
    return object;
}

} // namespace

uint32_t CreateAutoObject(const CreateMessages& m, const BuildObject& build) {
    return Objects().CreateAuto([&](uint32_t id) { return Make(id, build); }, m.noFreeIds);
}

bool CreateObjectWithId(uint32_t id, const CreateMessages& m, const BuildObject& build) {
    const std::string exists = std::string(m.prefix) + "%u - ID already exists";
    return Objects().CreateWithId(
        id, [&](uint32_t newId) { return Make(newId, build); }, m.zeroId, exists.c_str());
}

Object3D* CreateChildObject(const BuildObject& build) {
    const uint32_t id = Objects().CreateAuto([&](uint32_t newId) { return Make(newId, build); }, "");
    return id ? Objects().Find(id) : nullptr;
}

void DestroyObject(uint32_t id) {
    // The local owner keeps the object alive until return, so RemoveObject gets a valid pointer.
    std::unique_ptr<Object3D> object = Objects().Remove(id);
    if (!object) return;
    ObjectManager().RemoveObject(object.get());
    StopTweensForObject(id);
}

void DestroyAllObjects() {
    ObjectManager().ClearAll();
    Objects().ForEach([](Object3D& o) { StopTweensForObject(o.Id()); });
    Objects().DeleteAll();
}

} // namespace orbix

/*
 * Routes tween access to objects and cameras through two swappable pointers, which begin at
 * built-in defaults that know no ID. It also keeps a record per kind and ID whose address is the
 * identity that instances and chain entries are compared by. A record is first made when its ID
 * exists on the 3D side; stopping tweens only looks up records already made.
 */
#include "tween/Tween3DTargets.h"

#include <map>
#include <memory>

#include "tween/TweenRunner.h"

namespace orbix {
namespace {

// Before the 3D module registers, no object or camera exists.
template <class Targets> class NoTargets : public Targets {
  public:
    bool Exists(uint32_t) const override { return false; }
    TweenVec3 GetPosition(uint32_t) const override { return {}; }
    void SetPosition(uint32_t, const TweenVec3&) override {}
    TweenVec3 GetEulerAngles(uint32_t) const override { return {}; }
    void SetEulerAngles(uint32_t, const TweenVec3&) override {}
};

class NoObjects : public NoTargets<TweenObjectTargets> {
  public:
    TweenVec3 GetScale(uint32_t) const override { return {}; }
    void SetScale(uint32_t, const TweenVec3&) override {}
    void SetColourChannel(uint32_t, int, int) override {}
};

class NoCameras : public NoTargets<TweenCameraTargets> {
  public:
    float GetFOV(uint32_t) const override { return 0; }
    void SetFOV(uint32_t, float) override {}
};

NoObjects g_noObjects;
NoCameras g_noCameras;
TweenObjectTargets* g_objects = &g_noObjects;
TweenCameraTargets* g_cameras = &g_noCameras;

using TargetMap = std::map<uint32_t, std::unique_ptr<Tween3DTarget>>;

TargetMap& TargetsOf(TweenKind kind) {
    // The maps hold pointers, so a record keeps its address while others are added. Only kCamera
    // gets its own map; any other kind shares the objects map.
    static TargetMap objects, cameras;
    return kind == TweenKind::kCamera ? cameras : objects;
}

TweenTransformTargets& TargetsInUse(TweenKind kind) {
    if (kind == TweenKind::kCamera) return *g_cameras;
    return *g_objects;
}

void StopTweensFor(TweenKind kind, uint32_t id) {
    // Looks up the record without asking Exists, so this works even when the 3D side no longer
    // knows the ID. No record means no tween was given this target, and nothing is created.
    if (Tween3DTarget* target = KnownTween3DTarget(kind, id)) StopTweensForTarget(target);
}

} // namespace

void SetTweenObjectTargets(TweenObjectTargets* targets) {
    g_objects = targets ? targets : &g_noObjects;
}
void SetTweenCameraTargets(TweenCameraTargets* targets) {
    g_cameras = targets ? targets : &g_noCameras;
}
TweenObjectTargets& TweenObjectTargetsInUse() {
    return *g_objects;
}
TweenCameraTargets& TweenCameraTargetsInUse() {
    return *g_cameras;
}

void StopTweensForObject(uint32_t objectId) {
    StopTweensFor(TweenKind::kObject, objectId);
}
void StopTweensForCamera(uint32_t cameraId) {
    StopTweensFor(TweenKind::kCamera, cameraId);
}

Tween3DTarget* KnownTween3DTarget(TweenKind kind, uint32_t id) {
    TargetMap& map = TargetsOf(kind);
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

Tween3DTarget* Tween3DTargetFor(TweenKind kind, uint32_t id) {
    if (!TargetsInUse(kind).Exists(id)) return nullptr;
    // The Exists check has to come first, because indexing the map inserts an empty slot for a new
    // ID. An ID used again later finds its slot filled and gets the same record.
    std::unique_ptr<Tween3DTarget>& slot = TargetsOf(kind)[id];
    if (!slot) slot = std::make_unique<Tween3DTarget>(Tween3DTarget{kind, id});
    return slot.get();
}

} // namespace orbix

/*
 * Holds what all projectiles share: the test for leaving play, the swept step, and removal with or
 * without a fading trail. The list owns its objects and emitters by id, so an entry has to be
 * erased through these functions.
 */
#include "Projectiles.h"

#include "ObjectPosition.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

bool OutOfPlay(const ShotRecord& shot, uint32_t ship) {
    return shot.frames > kProjectileLifeFrames || !GetObjectExists(shot.object) ||
           Distance(shot.position, PositionOf(ship)) > kProjectileRange;
}

uint32_t StepProjectile(ShotRecord& shot, float distance, float radius) {
    // Sweeping from the old position to the new one catches targets thinner than the step.
    const Point3 from = shot.position;
    MoveObjectLocalZ(shot.object, distance);
    shot.position = PositionOf(shot.object);
    if (shot.emitter) Set3DParticlesPosition(shot.emitter, shot.position.x, shot.position.y, shot.position.z);
    return ObjectSphereCast(0, from.x, from.y, from.z, shot.position.x, shot.position.y, shot.position.z,
                            radius);
}

void RemoveProjectile(Effects& effects, std::vector<ShotRecord>& list, size_t i) {
    if (GetObjectExists(list[i].object)) DeleteObject(list[i].object);
    StopEmitter(effects, list[i].emitter);
    // Shifts the later entries down and ends references to them, so a caller's loop must not
    // advance after this.
    list.erase(list.begin() + static_cast<long>(i));
}

void DeleteProjectiles(std::vector<ShotRecord>& list) {
    for (ShotRecord& shot : list) {
        if (shot.object && GetObjectExists(shot.object)) DeleteObject(shot.object);
        DeleteEmitterIfExists(shot.emitter);
    }
    list.clear();
}

void Sparks(Effects& effects, Point3 at) {
    LetEmitterFinish(effects, CreateEmitter(SparkBurstPreset(effects), at));
}

ShipCollisionOn::ShipCollisionOn(uint32_t ship) : ship_(ship) {
    SetObjectCollisionMode(ship_, 1);
}

// Switches collision off again on every way out of the caller's scope.
ShipCollisionOn::~ShipCollisionOn() {
    SetObjectCollisionMode(ship_, 0);
}

} // namespace zindral

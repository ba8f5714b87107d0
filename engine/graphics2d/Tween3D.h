#pragma once
// Object and camera tweens. Their targets are IDs in the 3D scene, reached through the
// registered TweenTargets3D classes.
#include "graphics2d/Tween.h"
#include "graphics2d/TweenTargets3D.h"

namespace orbix {

// What running instances and chain entries hold for a 3D target. One lives per kind and ID
// for the whole run, so two plays on the same object compare equal and a chain entry never
// points at freed memory after its object is gone.
struct Tween3DTarget {
    TweenKind kind;
    uint32_t id;
};

// The target for an object or camera the 3D side knows; null when it is unknown.
Tween3DTarget* Tween3DTargetFor(TweenKind kind, uint32_t id);
// The target already handed out for that ID, whether or not it still exists; null when none.
Tween3DTarget* KnownTween3DTarget(TweenKind kind, uint32_t id);

// Slots: X, Y, Z, AngleX, AngleY, AngleZ, ScaleX, ScaleY, ScaleZ, Red, Green, Blue, Alpha.
class TweenObject : public TweenWithSlots<TweenKind::kObject, 13> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
};

// Slots: X, Y, Z, AngleX, AngleY, AngleZ, FOV.
class TweenCamera : public TweenWithSlots<TweenKind::kCamera, 7> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
};

}  // namespace orbix

#pragma once
// Object and camera tweens. Their targets are IDs in the 3D scene, reached through the
// target adapters the 3D scene registers (Tween3DTargets.h).
#include "tween/Tween.h"
#include "tween/Tween3DTargets.h"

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

// The slots both 3D kinds start with: the position, then the Euler angles.
enum Tween3DPlacementSlot : int {
    kTween3DX,
    kTween3DY,
    kTween3DZ,
    kTween3DAngleX,
    kTween3DAngleY,
    kTween3DAngleZ,
    kTween3DPlacementSlots
};

// The colour channels stand together, red first.
enum ObjectTweenSlot : int {
    kTweenObjectScaleX = kTween3DPlacementSlots,
    kTweenObjectScaleY,
    kTweenObjectScaleZ,
    kTweenObjectRed,
    kTweenObjectGreen,
    kTweenObjectBlue,
    kTweenObjectAlpha,
    kTweenObjectSlots
};

enum CameraTweenSlot : int { kTweenCameraFOV = kTween3DPlacementSlots, kTweenCameraSlots };

class TweenObject : public TweenWithSlots<TweenKind::kObject, kTweenObjectSlots> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
};

class TweenCamera : public TweenWithSlots<TweenKind::kCamera, kTweenCameraSlots> {
  public:
    using TweenWithSlots::TweenWithSlots;
    void Apply(float elapsed, void* target, int charIndex) override;
};

} // namespace orbix

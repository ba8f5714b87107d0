#pragma once
// Object and camera tweens. Their targets are IDs in the 3D scene, reached through the
// target adapters the 3D scene registers (Tween3DTargets.h).
#include "tween/Tween.h"
#include "tween/Tween3DTargets.h"

namespace orbix {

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

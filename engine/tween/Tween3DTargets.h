#pragma once
// What object and camera tweens need from the 3D scene. The 2D area does not depend on the
// 3D one: the 3D module implements these classes over its objects and cameras and registers
// them; until then every object and camera ID is unknown to the tweens.
#include <cstdint>

#include "tween/Tween.h"

namespace orbix {

struct TweenVec3 {
    float x = 0, y = 0, z = 0;
};

// What objects and cameras share: a place and a turn in the 3D world.
class TweenTransformTargets {
  public:
    virtual ~TweenTransformTargets() = default;
    virtual bool Exists(uint32_t id) const = 0;
    virtual TweenVec3 GetPosition(uint32_t id) const = 0;
    virtual void SetPosition(uint32_t id, const TweenVec3& position) = 0;
    // Euler angles in degrees (applied Z, then X, then Y). The 3D side reads them back from
    // the current rotation and builds the rotation from them, so the tweens never see
    // quaternions.
    virtual TweenVec3 GetEulerAngles(uint32_t id) const = 0;
    virtual void SetEulerAngles(uint32_t id, const TweenVec3& degrees) = 0;
};

class TweenObjectTargets : public TweenTransformTargets {
  public:
    virtual TweenVec3 GetScale(uint32_t id) const = 0;
    virtual void SetScale(uint32_t id, const TweenVec3& scale) = 0;
    // Channel 0 red, 1 green, 2 blue, 3 alpha; value 0-255.
    virtual void SetColourChannel(uint32_t id, int channel, int value) = 0;
};

class TweenCameraTargets : public TweenTransformTargets {
  public:
    // Field of view in degrees.
    virtual float GetFOV(uint32_t id) const = 0;
    virtual void SetFOV(uint32_t id, float degrees) = 0;
};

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

// Registers the 3D module's targets; they are not owned and must stay alive while
// registered. Null brings back the "no 3D" targets, which know no ID.
void SetTweenObjectTargets(TweenObjectTargets* targets);
void SetTweenCameraTargets(TweenCameraTargets* targets);
TweenObjectTargets& TweenObjectTargetsInUse();
TweenCameraTargets& TweenCameraTargetsInUse();

// The 3D module calls these as it destroys an object or a camera: every running tween
// instance on it stops (chain entries keep the ID and skip it while it is unknown).
void StopTweensForObject(uint32_t objectId);
void StopTweensForCamera(uint32_t cameraId);

} // namespace orbix

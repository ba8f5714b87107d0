#include "tween/Tween3D.h"

#include <algorithm>
#include <cmath>

namespace orbix {
namespace {

// Overwrites the components of `v` whose slots (first, first + 1, first + 2) are used.
void TweenComponents(const Tween& tween, const TweenSlot* first, float elapsed, TweenVec3& v) {
    tween.Value(first[0], elapsed, v.x);
    tween.Value(first[1], elapsed, v.y);
    tween.Value(first[2], elapsed, v.z);
}

// The placement slots; every untweened component is the one the target has now, so the whole
// position and rotation can be written back.
void ApplyPlacement(const Tween& tween, const TweenSlot* slots, TweenTransformTargets& targets, uint32_t id,
                    float elapsed) {
    TweenVec3 position = targets.GetPosition(id);
    TweenComponents(tween, slots + kTween3DX, elapsed, position);
    targets.SetPosition(id, position);
    TweenVec3 angles = targets.GetEulerAngles(id);
    TweenComponents(tween, slots + kTween3DAngleX, elapsed, angles);
    targets.SetEulerAngles(id, angles);
}

} // namespace

void TweenObject::Apply(float elapsed, void* target, int) {
    const uint32_t id = static_cast<const Tween3DTarget*>(target)->id;
    TweenObjectTargets& objects = TweenObjectTargetsInUse();
    if (!objects.Exists(id)) return;
    ApplyPlacement(*this, slots_.data(), objects, id, elapsed);
    TweenVec3 scale = objects.GetScale(id);
    TweenComponents(*this, &slots_[kTweenObjectScaleX], elapsed, scale);
    objects.SetScale(id, scale);
    // Overshooting curves can step past either end of a channel.
    float v;
    for (int c = 0; c < 4; ++c)
        if (Value(slots_[kTweenObjectRed + c], elapsed, v))
            objects.SetColourChannel(id, c, std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

void TweenCamera::Apply(float elapsed, void* target, int) {
    const uint32_t id = static_cast<const Tween3DTarget*>(target)->id;
    TweenCameraTargets& cameras = TweenCameraTargetsInUse();
    if (!cameras.Exists(id)) return;
    ApplyPlacement(*this, slots_.data(), cameras, id, elapsed);
    float fov;
    if (Value(slots_[kTweenCameraFOV], elapsed, fov)) cameras.SetFOV(id, fov);
}

} // namespace orbix

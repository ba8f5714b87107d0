/*
 * Lets tweens move objects and cameras by ID. NodeTargets implements the position and angle calls
 * once for both registries; ObjectTargets adds scale and colour, CameraTargets the field of view.
 * Each call looks its ID up afresh, so a target destroyed during a tween is found missing instead
 * of being reached through an old pointer: reads then give a default value and writes do nothing.
 */
#include "scene3d/SceneTweenTargets.h"

#include <algorithm>

#include "scene3d/Camera.h"
#include "scene3d/Object3D.h"
#include "scene3d/Scene3DRegistries.h"
#include "tween/Tween3DTargets.h"

namespace orbix {

namespace {

TweenVec3 ToTween(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromTween(const TweenVec3& v) {
    return {v.x, v.y, v.z};
}

// Keeps the x, y, z order in which SetEulerAngles hands the angles back to QuatFromEuler.
TweenVec3 EulerOf(const Quat& q) {
    return {QuatAngleX(q), QuatAngleY(q), QuatAngleZ(q)};
}

// Both families trade positions and Euler angles the same way.
template <class Node, class Base> class NodeTargets : public Base {
  public:
    // Stores the accessor and not the registry, so making the targets does not by itself build the
    // registry.
    explicit NodeTargets(Registry<Node>& (*registry)()) : registry_(registry) {}
    bool Exists(uint32_t id) const override { return registry_().Exists(id); }
    TweenVec3 GetPosition(uint32_t id) const override {
        Node* n = registry_().Find(id);
        return n ? ToTween(n->LocalPosition()) : TweenVec3{};
    }
    void SetPosition(uint32_t id, const TweenVec3& p) override {
        if (Node* n = registry_().Find(id)) n->SetNodePosition(FromTween(p));
    }
    TweenVec3 GetEulerAngles(uint32_t id) const override {
        Node* n = registry_().Find(id);
        return n ? EulerOf(n->LocalRotation()) : TweenVec3{};
    }
    void SetEulerAngles(uint32_t id, const TweenVec3& a) override {
        if (Node* n = registry_().Find(id)) n->SetNodeRotation(QuatFromEuler(a.x, a.y, a.z));
    }

  protected:
    Node* Find(uint32_t id) const { return registry_().Find(id); }

  private:
    Registry<Node>& (*registry_)();
};

class ObjectTargets : public NodeTargets<Object3D, TweenObjectTargets> {
  public:
    ObjectTargets() : NodeTargets(&Objects) {}
    TweenVec3 GetScale(uint32_t id) const override {
        Object3D* o = Find(id);
        return o ? ToTween(o->LocalScale()) : TweenVec3{};
    }
    void SetScale(uint32_t id, const TweenVec3& s) override {
        if (Object3D* o = Find(id)) o->SetNodeScale(FromTween(s));
    }
    void SetColourChannel(uint32_t id, int channel, int value) override {
        Object3D* o = Find(id);
        if (!o || channel < 0 || channel > 3) return;
        // SetColor takes all four channels, so the other three are read back first. Channel 1 with
        // value 51 turns (1, 1, 1, 1) into (1, 0.2, 1, 1).
        float c[4] = {o->Color()[0], o->Color()[1], o->Color()[2], o->Color()[3]};
        c[channel] = static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
        o->SetColor(c[0], c[1], c[2], c[3]);
    }
};

class CameraTargets : public NodeTargets<Camera, TweenCameraTargets> {
  public:
    CameraTargets() : NodeTargets(&Cameras) {}
    float GetFOV(uint32_t id) const override {
        Camera* c = Find(id);
        return c ? c->FOV() : 0.0f;
    }
    void SetFOV(uint32_t id, float degrees) override {
        if (Camera* c = Find(id)) c->SetFOV(degrees);
    }
};

ObjectTargets& TheObjectTargets() {
    // Static, because the tween side is given a bare pointer that must outlive the call.
    static ObjectTargets targets;
    return targets;
}

CameraTargets& TheCameraTargets() {
    static CameraTargets targets;
    return targets;
}

} // namespace

void RegisterSceneTweenTargets() {
    SetTweenObjectTargets(&TheObjectTargets());
    SetTweenCameraTargets(&TheCameraTargets());
}

void UnregisterSceneTweenTargets() {
    // Clears both pointers, so tweens no longer reach the 3D registries through them.
    SetTweenObjectTargets(nullptr);
    SetTweenCameraTargets(nullptr);
}

} // namespace orbix

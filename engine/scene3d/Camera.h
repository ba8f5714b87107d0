#pragma once
// A camera: a node with a projection (perspective by horizontal field of view, or
// orthographic), view matrix, frustum planes and the shader values of the current camera,
// all rebuilt lazily from stale flags.
#include <cstdint>

#include "core/Math3D.h"
#include "scene3d/Frustum.h"
#include "scene3d/Node.h"

namespace orbix {

// The renderer's clip conventions the projection is written for.
struct ClipConventions {
    bool zeroToOneDepth = false;
    bool invertedDepth = false;
    bool invertY = false;
};

class Camera : public Node {
  public:
    enum Flags : uint32_t {
        kViewStale = 1,
        kProjStale = 2,
        kViewValueStale = 4,
        kProjValueStale = 8,
        kViewProjValueStale = 16,
        kPlanesStale = 32 | 64 | 128 | 256 | 512 | 1024,
        kOffCentre = 2048,
        kInverted = 4096,
        kPositionValueStale = 8192,
    };

    explicit Camera(uint32_t id) : id_(id) {}

    void TransformChanged() override {
        flags_ |= kViewStale | kPlanesStale | kPositionValueStale | kViewValueStale | kViewProjValueStale;
    }

    uint32_t Id() const { return id_; }

    float FOV() const { return fov_; }
    float Near() const { return near_; }
    float Far() const { return far_; }
    float Aspect() const { return aspect_; }
    float OrthoWidth() const { return orthoWidth_; }
    bool OffCentre() const { return (flags_ & kOffCentre) != 0; }

    // Setters ignore unchanged values; callers validate.
    void SetFOV(float degrees);
    void SetRange(float nearValue, float farValue);
    void SetAspect(float aspect);
    void SetOrthoWidth(float width);
    void SetBounds(float left, float right, float top, float bottom);
    void SetOffCentre(bool on);
    void SetInverted(bool on);
    void SetClipConventions(const ClipConventions& clip);

    const Mat4& ViewMatrix();
    const Mat4& ProjMatrix();
    const FrustumPlanes& Planes();
    // Writes the view, projection, view-projection and position values the shaders read,
    // those that are stale.
    void WriteShaderValues();
    // Forces the next WriteShaderValues to write every value (another camera wrote them).
    void MarkShaderValuesStale() {
        flags_ |= kViewValueStale | kProjValueStale | kViewProjValueStale | kPositionValueStale;
    }

    // World point to virtual screen coordinates; false when the point is at or behind the
    // camera (then the result is an off-screen point).
    bool WorldToScreen(Vec3 point, float& x, float& y);
    // The world direction through a virtual screen point.
    Vec3 ScreenToWorldDirection(float x, float y);

  private:
    void ProjectionChanged() { flags_ |= kProjStale | kProjValueStale | kViewProjValueStale | kPlanesStale; }
    void BuildProjection();
    void BuildPlanes();

    uint32_t id_;
    float fov_ = 70.0f;
    float tanHalfFov_ = 0.7002075f;
    float near_ = 1.0f, far_ = 1000.0f;
    float left_ = -40, right_ = 40, top_ = 30, bottom_ = -30;
    float aspect_ = 1.3333334f;
    float orthoWidth_ = 40.0f;
    uint32_t flags_ = 0x27E3;
    ClipConventions clip_;
    Mat4 view_, proj_;
    FrustumPlanes planes_;
};

} // namespace orbix

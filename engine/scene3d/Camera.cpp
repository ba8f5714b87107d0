/*
 * Turns a camera's settings and node transform into matrices, culling planes and shader values,
 * and converts between world and virtual screen space. Setters store a value and raise stale bits;
 * the getters rebuild on the next read. WriteShaderValues has to fetch both matrices before it
 * tests the value bits, because a rebuild raises them. A field of view of 0 selects the
 * orthographic branches.
 */
#include "scene3d/Camera.h"

#include <algorithm>
#include <cmath>

#include "core/FrameState.h"
#include "renderer/ShaderConstants.h"

namespace orbix {

namespace {

// Where a point at or behind the camera lands: far outside every screen.
constexpr float kOffScreen = -100000.0f;

// After the divide, depth is scale + offset / z in perspective, where w is z, and scale * z +
// offset in orthographic, where w is 1.
struct DepthTerms {
    float scale, offset; // m[10], m[14]
};

DepthTerms PerspectiveDepth(const ClipConventions& c, float n, float f) {
    // Inverted depth is 1 at the near plane and 0 at the far plane. A negative far removes the far
    // limit: {0, n} gives n / z, which is 1 at near and falls towards 0.
    if (c.invertedDepth) return f < 0 ? DepthTerms{0, n} : DepthTerms{n / (n - f), -n * f / (n - f)};
    // With n = 1 and f = 1000, z = 1 gives 1000/999 - 1000/999 = 0 and z = 1000 gives 1000/999 -
    // 1/999 = 1. The last form spreads the same range over -1..1.
    if (c.zeroToOneDepth) return {f / (f - n), -n * f / (f - n)};
    return {(n + f) / (f - n), -2 * f * n / (f - n)};
}

DepthTerms OrthographicDepth(const ClipConventions& c, float n, float f) {
    if (f < 0) f = 1e9f;
    if (c.invertedDepth) return {-1 / (f - n), f / (f - n)};
    if (c.zeroToOneDepth) return {1 / (f - n), -n / (f - n)};
    return {2 / (f - n), -(n + f) / (f - n)};
}

} // namespace

void Camera::SetFOV(float degrees) {
    // The cap stays short of 180, where the tangent of the half angle has no finite value.
    degrees = std::clamp(degrees, 0.0f, 179.0f);
    if (degrees == fov_) return;
    fov_ = degrees;
    tanHalfFov_ = std::tan(fov_ * kDegToRad * 0.5f);
    ProjectionChanged();
}

void Camera::SetRange(float nearValue, float farValue) {
    if (nearValue == near_ && farValue == far_) return;
    near_ = nearValue;
    far_ = farValue;
    ProjectionChanged();
}

void Camera::SetAspect(float aspect) {
    aspect = std::clamp(aspect, 0.0001f, 10000.0f);
    if (aspect == aspect_) return;
    aspect_ = aspect;
    ProjectionChanged();
}

void Camera::SetOrthoWidth(float width) {
    if (width == orthoWidth_) return;
    orthoWidth_ = width;
    // The width is measured from the centre: 40 at aspect 4/3 shows x from -40 to 40 and y from
    // -30 to 30. This overwrites earlier SetBounds values, so custom bounds must be set
    // afterwards.
    left_ = -width, right_ = width, top_ = width / aspect_, bottom_ = -width / aspect_;
    ProjectionChanged();
}

void Camera::SetBounds(float left, float right, float top, float bottom) {
    left_ = left, right_ = right, top_ = top, bottom_ = bottom;
    // Only the off-centre mode reads the bounds. Otherwise they just wait, and SetOffCentre marks
    // the projection stale when it switches over.
    if (OffCentre()) ProjectionChanged();
}

void Camera::SetOffCentre(bool on) {
    if (on == OffCentre()) return;
    flags_ = on ? flags_ | kOffCentre : flags_ & ~kOffCentre;
    ProjectionChanged();
}

void Camera::SetInverted(bool on) {
    if (on == ((flags_ & kInverted) != 0)) return;
    flags_ = on ? flags_ | kInverted : flags_ & ~kInverted;
    ProjectionChanged();
}

void Camera::SetClipConventions(const ClipConventions& clip) {
    clip_ = clip;
    ProjectionChanged();
}

void Camera::BuildProjection() {
    Mat4 m;
    m.m.fill(0);
    const float n = near_, f = far_;
    if (!OffCentre()) {
        if (fov_ > 0) {
            const float c = 1 / tanHalfFov_;
            // m[11] = 1 copies the camera-space z into w, which makes the later divide a
            // perspective one.
            m.m[0] = c, m.m[5] = c * aspect_, m.m[11] = 1;
            const DepthTerms d = PerspectiveDepth(clip_, n, f);
            m.m[10] = d.scale, m.m[14] = d.offset;
        } else {
            m.m[0] = 1 / orthoWidth_, m.m[5] = aspect_ / orthoWidth_, m.m[15] = 1;
            const DepthTerms d = OrthographicDepth(clip_, n, f);
            m.m[10] = d.scale, m.m[14] = d.offset;
        }
    } else if (fov_ > 0) {
        // The bounds lie on the near plane: x = right_ at z = n comes out as (2 * right_ - left_ -
        // right_) / (right_ - left_) = 1 after dividing by w = n.
        m.m[0] = 2 * n / (right_ - left_), m.m[5] = 2 * n / (top_ - bottom_);
        m.m[8] = -(left_ + right_) / (right_ - left_), m.m[9] = -(top_ + bottom_) / (top_ - bottom_);
        m.m[11] = 1;
        const DepthTerms d = PerspectiveDepth(clip_, n, f);
        m.m[10] = d.scale, m.m[14] = d.offset;
    } else {
        m.m[0] = 2 / (right_ - left_), m.m[5] = 2 / (top_ - bottom_);
        m.m[12] = -(left_ + right_) / (right_ - left_), m.m[13] = -(top_ + bottom_) / (top_ - bottom_);
        m.m[15] = 1;
        const DepthTerms d = OrthographicDepth(clip_, n, f);
        m.m[10] = d.scale, m.m[14] = d.offset;
    }
    // The two flips cancel each other, so signs change only when exactly one is set.
    const int flips = (clip_.invertY ? 1 : 0) + ((flags_ & kInverted) ? 1 : 0);
    if (flips == 1) m.m[5] = -m.m[5], m.m[9] = -m.m[9];
    proj_ = m;
    flags_ &= ~kProjStale;
    // A new camera starts with the matrix value bits clear, so raising them here is what gets its
    // first projection to the shaders.
    flags_ |= kProjValueStale | kViewProjValueStale;
}

const Mat4& Camera::ProjMatrix() {
    if (flags_ & kProjStale) BuildProjection();
    return proj_;
}

const Mat4& Camera::ViewMatrix() {
    if (flags_ & kViewStale) {
        const Quat r = GetWorldRotation();
        const Vec3 p = GetWorldPosition();
        const Mat4 rotation = TransformMatrix({}, r, {1, 1, 1});
        Mat4 v;
        // The inverse of a pure rotation is its transpose, hence the swapped indices.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                v(row, col) = rotation(col, row);
        // The translation is the camera position turned into camera axes and negated, so the
        // camera itself maps to the origin.
        const Vec3 t = TransformDirection(v, p);
        v(0, 3) = -t.x, v(1, 3) = -t.y, v(2, 3) = -t.z;
        view_ = v;
        flags_ &= ~kViewStale;
        flags_ |= kViewValueStale | kViewProjValueStale;
    }
    return view_;
}

void Camera::BuildPlanes() {
    const Vec3 position = GetWorldPosition();
    const Quat rotation = GetWorldRotation();
    Plane local[6];
    Vec3 through[6] = {{0, 0, near_}, {0, 0, far_}, {}, {}, {}, {}};
    local[0].normal = {0, 0, 1};
    local[1].normal = {0, 0, -1};
    if (OffCentre() && fov_ > 0) {
        const float n = near_;
        // The side planes pass through the eye and an edge of the near rectangle: (n, 0, -left_)
        // is perpendicular to (left_, 0, n) and points inward.
        local[2].normal = Normalized(Vec3{n, 0, -left_});
        local[3].normal = Normalized(Vec3{-n, 0, right_});
        local[4].normal = Normalized(Vec3{0, n, -bottom_});
        local[5].normal = Normalized(Vec3{0, -n, top_});
    } else if (fov_ > 0) {
        const float h = fov_ * kDegToRad * 0.5f;
        // The vertical half angle follows from the horizontal one through the tangents: 90 degrees
        // at aspect 4/3 gives atan(1 / 1.3333), about 36.9 degrees.
        const float hv = std::atan(std::tan(h) / aspect_);
        local[2].normal = {std::cos(h), 0, std::sin(h)};
        local[3].normal = {-std::cos(h), 0, std::sin(h)};
        local[4].normal = {0, std::cos(hv), std::sin(hv)};
        local[5].normal = {0, -std::cos(hv), std::sin(hv)};
    } else {
        const bool own = OffCentre();
        const float halfHeight = orthoWidth_ / aspect_;
        local[2].normal = {1, 0, 0};
        local[3].normal = {-1, 0, 0};
        local[4].normal = {0, 1, 0};
        local[5].normal = {0, -1, 0};
        through[2] = {own ? left_ : -orthoWidth_, 0, 0};
        through[3] = {own ? right_ : orthoWidth_, 0, 0};
        through[4] = {0, own ? bottom_ : -halfHeight, 0};
        through[5] = {0, own ? top_ : halfHeight, 0};
    }
    for (int i = 0; i < 6; ++i) {
        const Vec3 n = QuatRotateVector(rotation, local[i].normal);
        const Vec3 p = position + QuatRotateVector(rotation, through[i]);
        // With no rotation, the camera at z = -10 and near 1, the near plane passes through z = -9
        // and gets distance 9; a point at z = -5 then scores 4, inside.
        planes_.planes[i] = {n, -Dot(n, p)};
    }
    flags_ &= ~kPlanesStale;
}

const FrustumPlanes& Camera::Planes() {
    if (flags_ & kPlanesStale) BuildPlanes();
    return planes_;
}

void Camera::WriteShaderValues() {
    EngineShaderConstants& e = EngineConstants();
    const Mat4& view = ViewMatrix();
    const Mat4& proj = ProjMatrix();
    if (flags_ & kViewValueStale) e.cameraView.SetMatrix4(view.m.data());
    if (flags_ & kProjValueStale) e.cameraProj.SetMatrix4(proj.m.data());
    if (flags_ & kViewProjValueStale) e.cameraViewProj.SetMatrix4((proj * view).m.data());
    if (flags_ & kPositionValueStale) {
        const Vec3 p = GetWorldPosition();
        e.cameraPos.SetVector3(p.x, p.y, p.z);
    }
    flags_ &= ~(kViewValueStale | kProjValueStale | kViewProjValueStale | kPositionValueStale);
}

bool Camera::WorldToScreen(Vec3 point, float& x, float& y) {
    const Vec3 v = QuatRotateVector(Conjugate(GetWorldRotation()), point - GetWorldPosition());
    const Mat4& m = ProjMatrix();
    const float cx = m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12];
    float cy = m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13];
    // In orthographic mode w is 1, so points behind the camera still get coordinates there.
    const float w = m.m[3] * v.x + m.m[7] * v.y + m.m[11] * v.z + m.m[15];
    // A point at or behind the eye has no place on the screen; dividing would give infinity
    // or a mirrored point.
    if (!(w > 1e-6f)) {
        x = y = kOffScreen;
        return false;
    }
    const int flips = (clip_.invertY ? 1 : 0) + ((flags_ & kInverted) ? 1 : 0);
    // Takes back the sign that BuildProjection gave m[5] and m[9], since screen y does not follow
    // the renderer's flip.
    if (flips == 1) cy = -cy;
    const DisplayState& d = Display();
    // Clip space covers the borders too, so x runs from -borderX to virtualWidth + borderX and the
    // centre stays at virtualWidth / 2.
    const float width = static_cast<float>(d.virtualWidth) + 2 * d.borderX;
    const float height = static_cast<float>(d.virtualHeight) + 2 * d.borderY;
    x = (cx / w + 1) / 2 * width - d.borderX;
    y = (1 - (cy / w + 1) / 2) * height - d.borderY;
    return true;
}

Vec3 Camera::ScreenToWorldDirection(float sx, float sy) {
    const DisplayState& d = Display();
    const float width = static_cast<float>(d.virtualWidth) + 2 * d.borderX;
    const float height = static_cast<float>(d.virtualHeight) + 2 * d.borderY;
    const float ndcX = (sx + d.borderX) / width * 2 - 1;
    const float ndcY = (1 - (sy + d.borderY) / height) * 2 - 1;
    const Mat4& m = ProjMatrix();
    const bool perspective = fov_ > 0;
    // Solves the projection for camera-space x and y, at z = 1 in perspective and z = 0 in
    // orthographic.
    Vec3 v = perspective ? Vec3{(ndcX - m.m[8]) / m.m[0], (ndcY - m.m[9]) / m.m[5], 1}
                         : Vec3{(ndcX - m.m[12]) / m.m[0], (ndcY - m.m[13]) / m.m[5], 0};
    const int flips = (clip_.invertY ? 1 : 0) + ((flags_ & kInverted) ? 1 : 0);
    if (flips == 1) v.y = -v.y;
    v = QuatRotateVector(GetWorldRotation(), v);
    // The orthographic result is an offset from the camera position, not a unit direction: with
    // width 40, a point halfway from centre to right edge gives 20 along the camera's x axis.
    return perspective ? Normalized(v) : v;
}

} // namespace orbix

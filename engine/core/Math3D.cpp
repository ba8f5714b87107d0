/*
 * Builds, combines and takes apart rotations, transforms and projections made of vectors,
 * quaternions and 4x4 matrices, with angles in degrees at the interface. In a product a * b the
 * right operand applies first, for matrices and quaternions alike. The three QuatAngle functions
 * undo the rotation order of QuatFromEuler, so these four must change together.
 */
#include "Math3D.h"

#include <algorithm>
#include <cmath>

namespace orbix {

float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

Vec3 Normalized(Vec3 a) {
    const float sq = Dot(a, a);
    // Lengths under 0.001 come back unchanged: a zero vector stays zero, and callers can't count
    // on unit length.
    if (sq < 1e-6f || sq == 1.0f) return a;
    return a * (1.0f / std::sqrt(sq));
}

Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quat Normalized(const Quat& q) {
    const float sq = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (sq < 1e-6f || sq == 1.0f) return q;
    const float s = 1.0f / std::sqrt(sq);
    return {q.w * s, q.x * s, q.y * s, q.z * s};
}

Vec3 QuatRotateVector(const Quat& q, Vec3 v) {
    const Vec3 axis{q.x, q.y, q.z};
    // Gives q * v * inverse(q) with two cross products; this holds for unit quaternions, while
    // other lengths distort the vector.
    const Vec3 t = Cross(axis, v) + q.w * v;
    return v + 2.0f * Cross(axis, t);
}

Quat QuatAboutX(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    return {std::cos(h), std::sin(h), 0, 0};
}

Quat QuatAboutY(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    return {std::cos(h), 0, std::sin(h), 0};
}

Quat QuatAboutZ(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    return {std::cos(h), 0, 0, std::sin(h)};
}

// Expanded form of QuatAboutY(ay) * QuatAboutX(ax) * QuatAboutZ(az): a vector turns about Z first,
// then X, then Y.
Quat QuatFromEuler(float ax, float ay, float az) {
    const float hx = ax * kDegToRad * 0.5f, hy = ay * kDegToRad * 0.5f, hz = az * kDegToRad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * cx * cz + sy * sx * sz, cy * sx * cz + cx * sy * sz, cx * sy * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz};
}

float QuatAngleX(const Quat& q) {
    // This is minus the sine of the X angle; the clamp keeps rounding past 1 from making asin
    // return NaN.
    const float a = std::clamp(2.0f * (q.y * q.z - q.w * q.x), -1.0f, 1.0f);
    const float x = -std::asin(a) * kRadToDeg;
    if (std::fabs(a) <= 0.999997f) return x;
    // Near straight up or down asin loses precision; blend toward the angle the quaternion
    // itself carries so the result does not jump.
    float c = 2.0f * std::atan2(q.x, q.w) * kRadToDeg;
    // asin's answers stop at 90 degrees, so angles beyond fold back to match: 100 becomes 80.
    if (c > 90.0f) c = 180.0f - c;
    if (c < -90.0f) c = -180.0f - c;
    // Falls from 1 at the 0.999997 threshold to 0 where a is 1 or -1, so the two formulas meet
    // without a step; at 0.9999985 they count about half each.
    const float d = (1.0f - std::fabs(a)) * 333333.34f;
    return (1.0f - d) * c + d * x;
}

float QuatAngleY(const Quat& q) {
    const float e = q.y * q.z - q.w * q.x;
    // f and h are the X and Z parts of the rotated +Z axis and 2e is its Y part, so the heading is
    // normally atan2(f, h).
    const float f = 2.0f * (q.w * q.y + q.x * q.z);
    const float h = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float y;
    // Here +Z points almost along Y, so f and h shrink towards zero and their atan2 would be
    // noise. Y and Z turns now share an axis, and the whole turn goes to Y: ay + az at X = -90, ay
    // - az at X = 90, give or take 180.
    if (2.0f * e > 0.999998f) {
        y = 2.0f * std::atan2(q.z, q.w) * kRadToDeg;
        if (f >= 0.0f) y += 180.0f;
    } else if (2.0f * e < -0.999998f) {
        const float g = std::atan2(q.z, q.w) * kRadToDeg;
        y = h > 0.0f ? -2.0f * g : 180.0f - 2.0f * g;
    } else {
        y = std::atan2(f, h) * kRadToDeg;
    }
    if (y < 0.0f) y += 360.0f;
    if (y > 360.0f) y -= 360.0f;
    return y;
}

float QuatAngleZ(const Quat& q) {
    const float d = q.y * q.z - q.w * q.x;
    // QuatAngleY has taken the whole turn here, so Z is 0 or 180; the 180 pairs with the one
    // QuatAngleY adds under the same sign test.
    if (2.0f * d > 0.999998f) return 2.0f * (q.w * q.y + q.x * q.z) < 0.0f ? 0.0f : 180.0f;
    if (2.0f * d < -0.999998f) return 1.0f - 2.0f * (q.x * q.x + q.z * q.z) > 0.0f ? 0.0f : 180.0f;
    float z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
    if (z > 180.0f) z -= 360.0f;
    if (z < -180.0f) z += 360.0f;
    return z;
}

Quat QuatBlend(const Quat& a, const Quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // q and -q are the same rotation, so a negative dot flips b's weight to take the shorter way.
    // At t = 1 that returns -b, equal to b as a rotation but not by component.
    const float sb = dot < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Normalized(
        Quat{a.w * sa + b.w * sb, a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb});
}

bool Mat4::IsIdentity() const {
    return m == Mat4{}.m;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // The comparison is exact, so an identity operand returns the other one bit for bit.
    if (a.IsIdentity()) return b;
    if (b.IsIdentity()) return a;
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}

// Scales, then rotates, then moves. With scale 2 on X, 90 degrees about Z and position (5, 0, 0),
// point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0), then (5, 2, 0).
Mat4 TransformMatrix(Vec3 position, const Quat& rotation, Vec3 scale) {
    const Vec3 xAxis = QuatRotateVector(rotation, {scale.x, 0, 0});
    const Vec3 yAxis = QuatRotateVector(rotation, {0, scale.y, 0});
    const Vec3 zAxis = QuatRotateVector(rotation, {0, 0, scale.z});
    Mat4 r;
    r.m = {xAxis.x, xAxis.y, xAxis.z, 0, yAxis.x,    yAxis.y,    yAxis.z,    0,
           zAxis.x, zAxis.y, zAxis.z, 0, position.x, position.y, position.z, 1};
    return r;
}

// Skips the bottom row and the divide by w, so it suits matrices from TransformMatrix, not those
// from PerspectiveMatrix.
Vec3 TransformPoint(const Mat4& m, Vec3 p) {
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out the translation but keeps the scale, so a unit direction may change length.
Vec3 TransformDirection(const Mat4& m, Vec3 d) {
    return {m(0, 0) * d.x + m(0, 1) * d.y + m(0, 2) * d.z, m(1, 0) * d.x + m(1, 1) * d.y + m(1, 2) * d.z,
            m(2, 0) * d.x + m(2, 1) * d.y + m(2, 2) * d.z};
}

Mat4 Inverse(const Mat4& in) {
    const auto& a = in.m;
    std::array<float, 16> inv{};
    // The cofactors are stored already transposed, so dividing them by the determinant gives the
    // inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix without an inverse, such as one with a zero scale, yields identity, which callers
    // can't tell from a real result.
    if (det == 0.0f || !std::isfinite(det)) return r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

// The angle is vertical, and X is divided by aspect. The 1 in element 11 copies z into w, so the
// view looks along +Z. Depth runs from -1 at nearZ to 1 at farZ: with 1 and 3, z = 3 gives 2 * 3 -
// 3 = 3, and dividing by w = 3 gives 1. nearZ and farZ must differ.
Mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.m = {f / aspect,
           0,
           0,
           0,
           0,
           f,
           0,
           0,
           0,
           0,
           (farZ + nearZ) / (farZ - nearZ),
           1,
           0,
           0,
           -2.0f * farZ * nearZ / (farZ - nearZ),
           0};
    return r;
}

// Maps the box to -1..1 and leaves w at 1: with left 0 and right 100, x = 25 gives 0.5 - 1 = -0.5.
// Opposite bounds must differ, since their differences are divisors.
Mat4 OrthographicMatrix(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m = {2.0f / (right - left),
           0,
           0,
           0,
           0,
           2.0f / (top - bottom),
           0,
           0,
           0,
           0,
           2.0f / (farZ - nearZ),
           0,
           -(right + left) / (right - left),
           -(top + bottom) / (top - bottom),
           -(farZ + nearZ) / (farZ - nearZ),
           1};
    return r;
}

} // namespace orbix

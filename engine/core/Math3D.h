#pragma once
// 3D maths shared by every 3D area. Left-handed (+X right, +Y up, +Z forward), angles in
// degrees at every interface, quaternions stored w, x, y, z, 4×4 matrices column-major with
// vectors as columns (M·v) and the translation in elements 12, 13, 14.
#include <array>

namespace orbix {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, Vec3 a) {
    return a * s;
}
// Component-wise product (scales).
inline Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(Vec3 a);
// Unit length; a vector whose squared length is below 1e-6 or exactly 1 comes back unchanged.
Vec3 Normalized(Vec3 a);

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    friend bool operator==(const Quat&, const Quat&) = default;
};

// Hamilton product: a × b applies b first, then a, both about fixed axes.
Quat operator*(const Quat& a, const Quat& b);
inline Quat Conjugate(const Quat& q) {
    return {q.w, -q.x, -q.y, -q.z};
}
// Same rule as Normalized for vectors, on the squared length.
Quat Normalized(const Quat& q);
Vec3 QuatRotateVector(const Quat& q, Vec3 v);
// Elementary rotations by `degrees` about one axis.
Quat QuatAboutX(float degrees);
Quat QuatAboutY(float degrees);
Quat QuatAboutZ(float degrees);
// qY(ay) × qX(ax) × qZ(az): roll about Z first, then pitch about X, then yaw about Y.
Quat QuatFromEuler(float ax, float ay, float az);
// Euler angles read back from a rotation: X in −90..90, Y in 0..360, Z in −180..180.
float QuatAngleX(const Quat& q);
float QuatAngleY(const Quat& q);
float QuatAngleZ(const Quat& q);
// Normalised linear blend (one side negated when the dot product is negative), t clamped 0..1.
Quat QuatBlend(const Quat& a, const Quat& b, float t);

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    bool IsIdentity() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
// Translation × rotation × scale: scale first, then rotate, then move.
Mat4 TransformMatrix(Vec3 position, const Quat& rotation, Vec3 scale);
Vec3 TransformPoint(const Mat4& m, Vec3 p);
Vec3 TransformDirection(const Mat4& m, Vec3 d);
// General inverse; a singular matrix gives the identity.
Mat4 Inverse(const Mat4& m);
// Left-handed perspective (depth −1..1 after division) and orthographic projections.
Mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearZ, float farZ);
Mat4 OrthographicMatrix(float left, float right, float bottom, float top, float nearZ, float farZ);

} // namespace orbix

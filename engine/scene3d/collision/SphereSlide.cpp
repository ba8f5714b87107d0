#include "scene3d/collision/SphereSlide.h"

namespace orbix {
namespace {

constexpr float kAgainst = 1e-5f; // a movement with less than this along a normal pushes into it

// The part of `m` along the crease where two walls meet (zero when they are parallel).
Vec3 AlongCrease(Vec3 m, Vec3 n1, Vec3 n2) {
    const Vec3 d = Cross(n1, n2);
    const float lengthSquared = Dot(d, d);
    if (lengthSquared <= 1e-6f) return {};
    return d * (Dot(d, m) / lengthSquared);
}

// Casts start → start + m; on a hit finishes it and keeps a copy of the contact in `slot`.
bool CastAndKeep(CollisionResults& results, const SphereCastQuery& cast, Vec3 start, Vec3 m, float radius,
                 int slot) {
    if (!cast(start, start + m, radius)) return false;
    results.FinishCast(start, start + m);
    results.At(slot) = results.At(0);
    return true;
}

// The remaining movement after the third contact, or zero where the three walls hold it.
Vec3 AfterThirdContact(Vec3 m, Vec3 n1, Vec3 n2, Vec3 n3) {
    const float intoSecond = Dot(m, n2);
    if (Dot(m, n1) < kAgainst) {
        if (intoSecond < kAgainst) return {};
        m = AlongCrease(m, n1, n3);
        return Dot(m, n2) < kAgainst ? Vec3{} : m;
    }
    if (intoSecond < kAgainst) {
        m = AlongCrease(m, n2, n3);
        return Dot(m, n1) < kAgainst ? Vec3{} : m;
    }
    return m;
}

} // namespace

bool SphereSlide(CollisionResults& results, Vec3 start, Vec3 end, float radius, const SphereCastQuery& cast) {
    results.EnsureCapacity(4);
    if (!CastAndKeep(results, cast, start, end - start, radius, 1)) return false;

    const CollisionHit first = results.At(1);
    Vec3 m = first.slide - first.point;
    Vec3 rest;
    int contacts;
    if (!CastAndKeep(results, cast, first.point, m, radius, 2)) {
        rest = first.point + m;
        contacts = 1;
    } else {
        const CollisionHit second = results.At(2);
        Vec3 from = second.point;
        m = second.slide - second.point;
        if (Dot(m, first.normal) < kAgainst) {
            // Sliding along the second wall would push back into the first: follow the crease.
            m = AlongCrease(m, first.normal, second.normal);
            from = LiftedOffSurface(from, first.normal);
        }
        if (!CastAndKeep(results, cast, from, m, radius, 3)) {
            rest = from + m;
            contacts = 2;
        } else {
            const CollisionHit third = results.At(3);
            m = AfterThirdContact(third.slide - third.point, first.normal, second.normal, third.normal);
            rest = third.point + m;
            contacts = 3;
            // No fourth contact is slid along, but the last step must not pass through a wall.
            if (Dot(m, m) > 0 && cast(third.point, rest, radius)) {
                results.FinishCast(third.point, rest);
                rest = results.At(0).point;
            }
        }
    }
    results.At(contacts).slide = rest;
    results.At(0) = results.At(contacts);
    results.SetHitCount(contacts);
    return true;
}

} // namespace orbix

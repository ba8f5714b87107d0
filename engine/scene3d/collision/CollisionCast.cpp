#include "scene3d/collision/CollisionCast.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace orbix {
namespace {

constexpr float kUnitScaleTolerance = 1e-4f;
constexpr float kZeroScale = 1e-6f;

// The segment in the object's rotated frame (world units).
struct FrameSegment {
    Vec3 start, vector, direction;
    float length;
};

struct CastState {
    const CollisionTree& tree;
    FrameSegment segment;
    float radius; // 0 for rays
    bool scaled;
    Vec3 scale;
    float best; // nearest distance so far, over every tree of the query
    bool found = false;
    Vec3 point{}, normal{};
};

float Absolute(float v) {
    return std::fabs(v);
}

float LargestScale(Vec3 s) {
    return std::max({Absolute(s.x), Absolute(s.y), Absolute(s.z)});
}

bool IsUnitScale(Vec3 s) {
    return Absolute(s.x - 1) <= kUnitScaleTolerance && Absolute(s.y - 1) <= kUnitScaleTolerance &&
           Absolute(s.z - 1) <= kUnitScaleTolerance;
}

// Rejects objects whose bounding sphere (grown by the cast radius) the segment never meets.
bool SegmentNearSphere(Vec3 start, Vec3 end, Vec3 centre, float sphereRadius) {
    const Vec3 toStart = start - centre;
    const Vec3 v = end - start;
    const float length = Length(v);
    const float squared = sphereRadius * sphereRadius;
    const float along = length > 0 ? -Dot(toStart, v) / length : 0.0f;
    if (along <= 0) return Dot(toStart, toStart) <= squared;
    const Vec3 nearest = along > length ? end : start + v * (along / length);
    const Vec3 off = nearest - centre;
    return Dot(off, off) <= squared;
}

// Slab test of the segment against a box; `entry` is the segment parameter (0..1) where it enters.
bool SegmentEntersBox(const FrameSegment& s, Vec3 lo, Vec3 hi, float& entry) {
    float enter = -FLT_MAX, exit = FLT_MAX;
    const float starts[3] = {s.start.x, s.start.y, s.start.z};
    const float moves[3] = {s.vector.x, s.vector.y, s.vector.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (moves[axis] == 0) {
            if (starts[axis] < los[axis] || starts[axis] > his[axis]) return false;
            continue;
        }
        const float inverse = 1.0f / moves[axis];
        float t1 = (los[axis] - starts[axis]) * inverse, t2 = (his[axis] - starts[axis]) * inverse;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit || exit < 0 || enter > 1) return false;
    entry = enter;
    return true;
}

bool EnterNode(const CastState& state, const CollisionNode& node, float& entry) {
    Vec3 lo = node.min, hi = node.max;
    if (state.scaled) {
        const Vec3 a = Scale(lo, state.scale), b = Scale(hi, state.scale);
        lo = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        hi = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    const Vec3 grow{state.radius, state.radius, state.radius};
    if (!SegmentEntersBox(state.segment, lo - grow, hi + grow, entry)) return false;
    // A box first met farther away than the best hit cannot hold a nearer one.
    return !(entry > 0 && entry * state.segment.length >= state.best);
}

void Record(CastState& state, Vec3 point, Vec3 normal, float distance) {
    if (!(distance < state.best)) return;
    state.best = distance;
    state.found = true;
    state.point = point;
    state.normal = normal;
}

void RayAgainstFace(CastState& state, const CollisionFace& face) {
    const FrameSegment& s = state.segment;
    const float a = face.PlaneValue(s.start);
    if (a < -1e-6f) return; // starts behind the face: faces are one-sided
    const float b = face.PlaneValue(s.start + s.vector);
    if (b > 1e-6f || a <= b) return;
    const float divisor = -Dot(face.normal, s.direction);
    const float t = Absolute(divisor) <= 1e-6f ? 0.0f : a / divisor;
    if (!(t < state.best)) return;
    const Vec3 point = s.start + s.direction * t;
    if (PointInsideFace(face, point)) Record(state, point, face.normal, t);
}

void SphereAgainstFace(CastState& state, const CollisionFace& face) {
    const FrameSegment& s = state.segment;
    const float r = state.radius;
    const Vec3 leading = s.start - face.normal * r; // the point of the sphere that meets the plane first
    const float a = face.PlaneValue(leading);
    const float b = face.PlaneValue(leading + s.vector);
    if (b > a || a < -2 * r || b > 1e-5f) return;
    Vec3 contact;
    float t = 0;
    if (a < 0) {
        contact = leading - face.normal * a; // already touching: the contact is straight ahead
    } else {
        const float divisor = -Dot(face.normal, s.direction);
        t = Absolute(divisor) <= 1e-5f ? 0.0f : a / divisor;
        contact = leading + s.direction * t;
    }
    if (PointInsideFace(face, contact)) {
        Record(state, contact + face.normal * r, face.normal, t);
        return;
    }
    // The plane is met outside the triangle: the sphere can only touch an edge or corner.
    const Vec3 edgePoint = NearestPointOnFaceEdges(face, contact);
    const Vec3 fromEdge = s.start - edgePoint;
    const float k = Dot(s.direction, fromEdge);
    if (k > 0) return;
    const float discriminant = k * k - (Dot(fromEdge, fromEdge) - r * r);
    if (discriminant <= 0) return;
    t = -k - std::sqrt(discriminant);
    if (t > 0 && t * t > s.length * s.length) return;
    const Vec3 centre = s.start + s.direction * t;
    Record(state, centre, (centre - edgePoint) * (1.0f / r), t);
}

void TestFace(CastState& state, const CollisionFace& face) {
    if (state.scaled) {
        const auto scaledFace = ScaledCollisionFace(face, state.scale);
        if (!scaledFace) return;
        if (state.radius > 0)
            SphereAgainstFace(state, *scaledFace);
        else
            RayAgainstFace(state, *scaledFace);
    } else if (state.radius > 0) {
        SphereAgainstFace(state, face);
    } else {
        RayAgainstFace(state, face);
    }
}

void Walk(CastState& state, uint32_t index) {
    const std::vector<CollisionNode>& nodes = state.tree.Nodes();
    const CollisionNode& node = nodes[index];
    if (node.IsLeaf()) {
        const CollisionFace* faces = state.tree.Faces().data() + node.first;
        for (uint32_t i = 0; i < node.faceCount; ++i)
            TestFace(state, faces[i]);
        return;
    }
    // The child met first is searched first, so the other is more often pruned.
    struct Child {
        uint32_t index;
        float entry = 0;
        bool entered = false;
    };
    Child near{node.first}, far{node.second};
    near.entered = EnterNode(state, nodes[near.index], near.entry);
    far.entered = EnterNode(state, nodes[far.index], far.entry);
    if (far.entered && (!near.entered || far.entry < near.entry)) std::swap(near, far);
    if (near.entered) Walk(state, near.index);
    // The nearer child may have found a hit that now rules the other out.
    if (far.entered && !(far.entry > 0 && far.entry * state.segment.length >= state.best))
        Walk(state, far.index);
}

bool Cast(const CollisionTree& tree, const CollisionTransform& transform, Vec3 start, Vec3 end, float radius,
          uint32_t hitId, CollisionResults& results) {
    // A zero scale flattens the object to nothing that can be hit.
    const Vec3 scale = transform.scale;
    if (tree.Nodes().empty() ||
        std::min({Absolute(scale.x), Absolute(scale.y), Absolute(scale.z)}) < kZeroScale) {
        return false;
    }
    const float reach = LargestScale(transform.scale) * tree.Radius() + radius;
    if (!SegmentNearSphere(start, end, transform.position, reach)) return false;

    const Quat toLocal = Conjugate(transform.rotation);
    const Vec3 vector = QuatRotateVector(toLocal, end - start);
    const float length = Length(vector);
    FrameSegment segment{QuatRotateVector(toLocal, start - transform.position), vector,
                         length > 0 ? vector * (1.0f / length) : Vec3{}, length};
    const bool scaled = !IsUnitScale(transform.scale);
    CastState state{tree, segment, radius, scaled, transform.scale, results.BestDistance()};

    float entry = 0;
    if (!EnterNode(state, tree.Nodes()[0], entry)) return false;
    Walk(state, 0);
    if (!state.found) return false;
    results.Offer(QuatRotateVector(transform.rotation, state.point) + transform.position,
                  QuatRotateVector(transform.rotation, state.normal), state.best, hitId);
    return true;
}

} // namespace

bool RayCastTree(const CollisionTree& tree, const CollisionTransform& transform, Vec3 start, Vec3 end,
                 uint32_t hitId, CollisionResults& results) {
    return Cast(tree, transform, start, end, 0.0f, hitId, results);
}

bool SphereCastTree(const CollisionTree& tree, const CollisionTransform& transform, Vec3 start, Vec3 end,
                    float radius, uint32_t hitId, CollisionResults& results) {
    // A sphere without a positive radius is cast as a ray.
    return Cast(tree, transform, start, end, radius > 0 ? radius : 0.0f, hitId, results);
}

} // namespace orbix

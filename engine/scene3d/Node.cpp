/*
 * Places nodes in the scene and works out world transforms on demand. Local changes end in Notify,
 * which marks the subtree stale; the world getters refresh through UpdateWorld, which brings the
 * parent up to date first. Forced bits cut single components loose from that path until
 * ReleaseWorldOverride turns the held world values back into local ones. Links are plain pointers
 * that own nothing, so destruction unlinks both sides.
 */
#include "scene3d/Node.h"

#include <algorithm>
#include <cmath>

namespace orbix {

namespace {

constexpr uint32_t kAllForced = Node::kForcedPosition | Node::kForcedRotation | Node::kForcedScale;

Vec3 Divide(Vec3 a, Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

} // namespace

Node::~Node() {
    // Leaves the parent's list first, or the parent would keep a dangling pointer.
    if (parent_) RemoveFromParent();
    // Children outlive their parent, now placed relative to the world.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->Notify();
    }
}

void Node::SetNodePosition(Vec3 p) {
    // A forced component ignores local changes; an equal value returns early so the subtree is not
    // marked stale for nothing.
    if ((nodeFlags_ & kForcedPosition) || p == position_) return;
    position_ = p;
    Notify();
}

void Node::SetNodeRotation(const Quat& q) {
    if ((nodeFlags_ & kForcedRotation) || q == rotation_) return;
    rotation_ = q;
    Notify();
}

void Node::SetNodeScale(Vec3 s) {
    if ((nodeFlags_ & kForcedScale) || s == scale_) return;
    scale_ = s;
    Notify();
}

void Node::MarkStale() {
    // A stale node only has stale descendants, so the walk can stop here.
    if (nodeFlags_ & kWorldStale) return;
    nodeFlags_ |= kWorldStale;
    // Notify rather than MarkStale, so that each child's TransformChanged runs too.
    for (Node* child : children_)
        child->Notify();
}

void Node::UpdateWorld() {
    if (!(nodeFlags_ & kWorldStale)) return;
    nodeFlags_ &= ~kWorldStale;
    // With all three components forced nothing depends on the parent, so it is not refreshed.
    if ((nodeFlags_ & kAllForced) == kAllForced) return;
    if (!parent_) {
        if (!(nodeFlags_ & kForcedPosition)) worldPosition_ = position_;
        if (!(nodeFlags_ & kForcedRotation)) worldRotation_ = rotation_;
        if (!(nodeFlags_ & kForcedScale)) worldScale_ = scale_;
        return;
    }
    parent_->UpdateWorld();
    const Vec3 pp = parent_->GetWorldPosition();
    const Quat pr = parent_->GetWorldRotation();
    const Vec3 ps = parent_->GetWorldScale();
    // Scale, rotate, then translate: under an unrotated parent at (10, 0, 0) with scale 2, a child
    // at (1, 0, 0) lands at (12, 0, 0).
    if (!(nodeFlags_ & kForcedPosition)) worldPosition_ = QuatRotateVector(pr, Scale(ps, position_)) + pp;
    if (!(nodeFlags_ & kForcedRotation)) worldRotation_ = pr * rotation_;
    if (!(nodeFlags_ & kForcedScale)) worldScale_ = Scale(ps, scale_);
}

Vec3 Node::GetWorldPosition() {
    // Without a parent the local value is the world value, so no refresh is needed unless the
    // component is forced.
    if (!parent_) return (nodeFlags_ & kForcedPosition) ? worldPosition_ : position_;
    UpdateWorld();
    return worldPosition_;
}

Quat Node::GetWorldRotation() {
    if (!parent_) return (nodeFlags_ & kForcedRotation) ? worldRotation_ : rotation_;
    UpdateWorld();
    return worldRotation_;
}

Vec3 Node::GetWorldScale() {
    if (!parent_) return (nodeFlags_ & kForcedScale) ? worldScale_ : scale_;
    UpdateWorld();
    return worldScale_;
}

void Node::AddChild(Node* child) {
    if (!child || child == this) return;
    if (child->parent_) child->RemoveFromParent();
    if (children_.size() == children_.capacity()) {
        const size_t cap = children_.capacity();
        // Asks for capacities of 2, 3, 4, 6, 9 and so on.
        children_.reserve(cap < 2 ? 2 : cap + cap / 2);
    }
    children_.push_back(child);
    child->parent_ = this;
    child->Notify();
}

void Node::RemoveFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end()) {
            // Sibling order is not kept: the last entry fills the gap.
            *it = siblings.back();
            siblings.pop_back();
        }
        parent_ = nullptr;
    }
    Notify();
}

void Node::MoveLocal(Vec3 offset) {
    SetNodePosition(position_ + QuatRotateVector(rotation_, offset));
}

void Node::LookAt(Vec3 target, float roll) {
    const Vec3 d = target - GetWorldPosition();
    // A target offset of (1, 0, 1) gives yaw 45; one of (0, 1, 1) gives pitch -45, so a negative
    // pitch looks up.
    const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    float pitch = 0.0f;
    if (std::fabs(d.y) >= 1e-6f) {
        const float h = std::sqrt(d.x * d.x + d.z * d.z);
        if (h < 1e-6f)
            pitch = d.y > 0 ? -90.0f : 90.0f;
        else
            pitch = -std::atan(d.y / h) * kRadToDeg;
    }
    Quat q = QuatFromEuler(pitch, yaw, roll);
    // q is a world rotation here; taking out the parent's world rotation leaves the local one.
    if (parent_) q = Conjugate(parent_->GetWorldRotation()) * q;
    SetNodeRotation(q);
}

void Node::OverrideWorldPosition(Vec3 p) {
    position_ = worldPosition_ = p;
    nodeFlags_ |= kForcedPosition;
    Notify();
}

void Node::OverrideWorldRotation(const Quat& q) {
    rotation_ = worldRotation_ = q;
    nodeFlags_ |= kForcedRotation;
    Notify();
}

void Node::OverrideWorldScale(Vec3 s) {
    scale_ = worldScale_ = s;
    nodeFlags_ |= kForcedScale;
    Notify();
}

void Node::ReleaseWorldOverride() {
    // Runs while the forced bits are still set, or a stale node would compute over the held
    // values.
    UpdateWorld();
    const Vec3 wp = parent_ ? worldPosition_ : GetWorldPosition();
    const Quat wr = parent_ ? worldRotation_ : GetWorldRotation();
    const Vec3 ws = parent_ ? worldScale_ : GetWorldScale();
    if (parent_) {
        const Quat pr = parent_->GetWorldRotation();
        const Vec3 ps = parent_->GetWorldScale();
        rotation_ = Conjugate(pr) * wr;
        // Undoes UpdateWorld's steps in reverse: held at (14, 0, 0) under an unrotated parent at
        // (10, 0, 0) with scale 2, the local position becomes (4, 0, 0) / 2 = (2, 0, 0).
        position_ = Divide(QuatRotateVector(Conjugate(pr), wp - parent_->GetWorldPosition()), ps);
        scale_ = Divide(ws, ps);
    } else {
        position_ = wp, rotation_ = wr, scale_ = ws;
    }
    nodeFlags_ &= ~kAllForced;
    Notify();
}

void Node::PushTransformToChildren() {
    // The node keeps its own transform, so the caller must reset it afterwards or it would apply
    // twice.
    for (Node* child : children_) {
        child->position_ = QuatRotateVector(rotation_, Scale(scale_, child->position_)) + position_;
        child->rotation_ = rotation_ * child->rotation_;
        child->scale_ = Scale(child->scale_, scale_);
        child->Notify();
    }
}

void Node::ResetLocalTransform() {
    position_ = {};
    rotation_ = {};
    scale_ = {1, 1, 1};
    Notify();
}

} // namespace orbix

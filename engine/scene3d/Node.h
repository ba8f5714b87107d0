#pragma once
// A place in the 3D world: a local transform relative to the parent, a lazily refreshed
// world transform, a parent and children. Changing the local transform computes nothing at
// once; it marks the node and its descendants stale and notifies the node.
#include <cstdint>
#include <vector>

#include "core/Math3D.h"

namespace orbix {

class Node {
  public:
    enum Flags : uint32_t {
        kWorldStale = 2,
        kForcedPosition = 4,
        kForcedRotation = 8,
        kForcedScale = 16,
    };

    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Called after any change of the local transform, the parent link or a forced value.
    virtual void TransformChanged() {}
    virtual int NodeKind() const { return 0; }

    void SetNodePosition(Vec3 p);
    void SetNodeRotation(const Quat& q);
    void SetNodeScale(Vec3 s);

    Vec3 LocalPosition() const { return position_; }
    const Quat& LocalRotation() const { return rotation_; }
    Vec3 LocalScale() const { return scale_; }

    Vec3 GetWorldPosition();
    Quat GetWorldRotation();
    Vec3 GetWorldScale();
    void UpdateWorld();
    void MarkStale();

    void AddChild(Node* child);
    void RemoveFromParent();
    Node* Parent() const { return parent_; }
    const std::vector<Node*>& Children() const { return children_; }

    void MoveLocalX(float d) { MoveLocal({d, 0, 0}); }
    void MoveLocalY(float d) { MoveLocal({0, d, 0}); }
    void MoveLocalZ(float d) { MoveLocal({0, 0, d}); }
    void MoveLocal(Vec3 offset);
    // About the node's own axes (post-multiplied) or the parent's axes (pre-multiplied).
    void RotateLocal(const Quat& q) { SetNodeRotation(rotation_ * q); }
    void RotateGlobal(const Quat& q) { SetNodeRotation(q * rotation_); }
    // Turns +Z toward the world point; roll in degrees.
    void LookAt(Vec3 target, float roll);

    void OverrideWorldPosition(Vec3 p);
    void OverrideWorldRotation(const Quat& q);
    void OverrideWorldScale(Vec3 s);
    void ReleaseWorldOverride();
    // Folds this node's transform into its children's local transforms.
    void PushTransformToChildren();

    uint32_t NodeFlags() const { return nodeFlags_; }

  protected:
    // Sets the local transform without the change checks (used when geometry absorbs it).
    void ResetLocalTransform();

  private:
    void Notify() {
        TransformChanged();
        MarkStale();
    }

    Vec3 position_;
    Quat rotation_;
    Vec3 scale_{1, 1, 1};
    Vec3 worldPosition_;
    Quat worldRotation_;
    Vec3 worldScale_{1, 1, 1};
    uint32_t nodeFlags_ = 0;
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
};

} // namespace orbix

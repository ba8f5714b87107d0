#pragma once
// A bounding-box tree over an object's triangles, in the object's local space (before its
// scale). The scene builds one per object geometry and shares it between clones; queries
// take the object's world transform.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math3D.h"
#include "scene3d/collision/CollisionFace.h"

namespace orbix {

class CollisionTree;

// Three corners per triangle, counter-clockwise seen from outside (faces are one-sided).
std::shared_ptr<const CollisionTree> BuildCollisionTree(const std::vector<Vec3>& triangleCorners);

// Faces per leaf: 8 for ordinary objects, 50 for height maps.
inline constexpr int kObjectLeafSize = 8;
inline constexpr int kHeightMapLeafSize = 50;

// As above with another leaf size (at least 2). Null when no triangle is usable (every one
// degenerate), so the object has nothing to collide with.
std::shared_ptr<const CollisionTree> BuildCollisionTree(const std::vector<Vec3>& triangleCorners,
                                                        int leafSize);

struct CollisionNode {
    static constexpr uint32_t kLeaf = 0xFFFFFFFFu;
    Vec3 max, min;
    // Inner node: the two children's indices. Leaf: `second` is kLeaf and the node holds
    // `faceCount` faces from index `first`.
    uint32_t first = 0;
    uint32_t second = kLeaf;
    uint32_t faceCount = 0;

    bool IsLeaf() const { return second == kLeaf; }
};

class CollisionTree {
  public:
    CollisionTree(std::vector<CollisionFace> faces, int leafSize);

    // The largest distance of a corner from the local origin.
    float Radius() const { return radius_; }
    int LeafSize() const { return leafSize_; }
    // Node 0 is the root; each leaf's faces are contiguous.
    const std::vector<CollisionNode>& Nodes() const { return nodes_; }
    const std::vector<CollisionFace>& Faces() const { return faces_; }

  private:
    // The faces of the build, in the order the nodes take them, and room for one node's faces
    // while they are dealt to its children: allocated once per tree.
    struct BuildOrder {
        std::vector<uint32_t> faces, spare;
    };
    uint32_t BuildNode(BuildOrder& order, uint32_t begin, uint32_t end,
                       const std::vector<CollisionFace>& source, const std::vector<Vec3>& centroids);

    float radius_ = 0;
    int leafSize_;
    std::vector<CollisionNode> nodes_;
    std::vector<CollisionFace> faces_;
};

} // namespace orbix

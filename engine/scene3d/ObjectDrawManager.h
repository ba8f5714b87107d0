#pragma once
// The engine-wide list of drawn objects: opaque objects in insertion order, then the
// transparent ones back to front.
#include <cstdint>
#include <vector>

namespace orbix {

class Object3D;
struct DrawContext;
struct FrustumPlanes;

// One transparent object and its sort key (larger distance, smaller key).
struct SortSlot {
    uint32_t key;
    Object3D* object;
};

// Stable ascending radix sort on the keys; returns at once when they are already in order.
// `scratch` is reused between calls.
void RadixSortSlots(std::vector<SortSlot>& slots, std::vector<SortSlot>& scratch);
// An unsigned key that sorts like the float, for −(squared distance).
uint32_t SortKeyOfDistance(float squaredDistance);

class ObjectDrawManager {
  public:
    void AddObject(Object3D* object);
    void RemoveObject(Object3D* object);
    void ClearAll();

    void DrawAll(const DrawContext& context);
    void DrawShadowCasters(const DrawContext& context, const FrustumPlanes& lightPlanes);

    int DrawnLastFrame() const { return drawn_; }
    const std::vector<Object3D*>& Opaque() const { return opaque_; }
    const std::vector<Object3D*>& Transparent() const { return transparent_; }
    // Order of the last transparent pass, farthest first.
    const std::vector<SortSlot>& SortedTransparent() const { return sorted_; }

  private:
    void RefileChanged();

    std::vector<Object3D*> opaque_;
    std::vector<Object3D*> transparent_;
    std::vector<SortSlot> sorted_, scratch_;
    int drawn_ = 0;
};

ObjectDrawManager& ObjectManager();

} // namespace orbix

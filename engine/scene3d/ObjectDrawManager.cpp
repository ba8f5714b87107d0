/*
 * Keeps plain pointers to objects in two lists, opaque and transparent, and walks them for the
 * camera pass and the shadow pass. AddObject files by transparency; DrawAll first refiles objects
 * whose transparency changed, then draws the opaque list and, through a key sort, the transparent
 * one. The pointers are not owned, so an object must be removed before it is destroyed.
 */
#include "scene3d/ObjectDrawManager.h"

#include <algorithm>
#include <cstring>

#include "scene3d/Camera.h"
#include "scene3d/DrawContext.h"
#include "scene3d/Object3D.h"
#include "scene3d/Scene3DRegistries.h"

namespace orbix {

namespace {

void Erase(std::vector<Object3D*>& list, Object3D* object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

} // namespace

uint32_t SortKeyOfDistance(float squaredDistance) {
    // Negating makes the farthest value the least, and inverting the bits of a negative float
    // makes unsigned order match float order. A squared distance of 1 gives 0x407FFFFF and 4 gives
    // 0x3F7FFFFF, so 4 sorts first.
    const float negated = -squaredDistance;
    uint32_t bits;
    std::memcpy(&bits, &negated, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

void RadixSortSlots(std::vector<SortSlot>& slots, std::vector<SortSlot>& scratch) {
    const size_t n = slots.size();
    bool ordered = true;
    for (size_t i = 1; i < n && ordered; ++i)
        ordered = slots[i - 1].key <= slots[i].key;
    if (ordered) return;
    scratch.resize(n);
    for (int shift = 0; shift < 32; shift += 8) {
        // Counts sit one slot up, so after the running sum counts[b] is where byte b starts: bytes
        // 2, 0, 2 give start 0 for byte 0 and start 1 for byte 2.
        size_t counts[257] = {};
        for (const SortSlot& s : slots)
            ++counts[((s.key >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b)
            counts[b + 1] += counts[b];
        for (const SortSlot& s : slots)
            scratch[counts[(s.key >> shift) & 0xFF]++] = s;
        slots.swap(scratch);
    }
}

void ObjectDrawManager::AddObject(Object3D* object) {
    object->SetFlag(Object3D::kInDrawManager, true);
    if (object->Transparency() != 0)
        transparent_.insert(transparent_.begin(), object);
    else
        opaque_.push_back(object);
}

void ObjectDrawManager::RemoveObject(Object3D* object) {
    object->SetFlag(Object3D::kInDrawManager, false);
    Erase(opaque_, object);
    Erase(transparent_, object);
    // Otherwise SortedTransparent would still hand out the removed pointer until the next DrawAll.
    sorted_.erase(std::remove_if(sorted_.begin(), sorted_.end(),
                                 [object](const SortSlot& s) { return s.object == object; }),
                  sorted_.end());
}

void ObjectDrawManager::ClearAll() {
    for (Object3D* o : opaque_)
        o->SetFlag(Object3D::kInDrawManager, false);
    for (Object3D* o : transparent_)
        o->SetFlag(Object3D::kInDrawManager, false);
    opaque_.clear();
    transparent_.clear();
    sorted_.clear();
}

void ObjectDrawManager::RefileChanged() {
    // Collected first, because Erase and AddObject alter the lists being walked.
    std::vector<Object3D*> changed;
    for (auto* list : {&opaque_, &transparent_}) {
        for (Object3D* o : *list)
            if (o->HasFlag(Object3D::kTransparencyChanged)) changed.push_back(o);
    }
    for (Object3D* o : changed) {
        o->SetFlag(Object3D::kTransparencyChanged, false);
        Erase(opaque_, o);
        Erase(transparent_, o);
        AddObject(o);
    }
}

void ObjectDrawManager::DrawAll(const DrawContext& context) {
    RefileChanged();
    sorted_.clear();
    Camera* camera = CurrentCamera();
    const Vec3 eye = camera ? camera->GetWorldPosition() : Vec3{};
    for (Object3D* o : transparent_) {
        const Vec3 d = o->GetWorldPosition() - eye;
        sorted_.push_back({camera ? SortKeyOfDistance(Dot(d, d)) : 0u, o});
    }
    if (camera) RadixSortSlots(sorted_, scratch_);

    drawn_ = 0;
    for (Object3D* o : opaque_)
        o->Draw(context);
    for (const SortSlot& s : sorted_)
        s.object->Draw(context);
    // Counts the objects asked to draw, including those Draw skips as hidden or culled.
    drawn_ = static_cast<int>(opaque_.size() + sorted_.size());
}

void ObjectDrawManager::DrawShadowCasters(const DrawContext& context, const FrustumPlanes& lightPlanes) {
    for (auto* list : {&opaque_, &transparent_}) {
        for (Object3D* o : *list)
            o->DrawShadow(context, lightPlanes);
    }
}

ObjectDrawManager& ObjectManager() {
    static ObjectDrawManager manager;
    return manager;
}

} // namespace orbix

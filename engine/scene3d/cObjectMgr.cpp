/*
 * Keeps the objects to draw in an opaque and a transparent list and draws them: opaque ones in
 * list order, then transparent ones from farthest to nearest. DrawAll first refiles objects whose
 * transparency changed, then turns each transparent object's squared camera distance into an
 * integer key and sorts by it. The lists hold plain pointers and free nothing, so an object has to
 * be removed before it is destroyed.
 */
#include "scene3d/cObjectMgr.h"

#include <algorithm>
#include <cstring>

#include "scene3d/DrawContext.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/cCamera.h"
#include "scene3d/cObject3D.h"

namespace orbix {

namespace {

void Erase(std::vector<cObject3D*>& list, cObject3D* object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

} // namespace

// Negating puts far before near, and the bit change makes unsigned order match float order. A
// squared distance of 4 gives 0x3F7FFFFF and 1 gives 0x407FFFFF, so the farther object sorts
// first.
uint32_t SortKeyOfDistance(float squaredDistance) {
    const float negated = -squaredDistance;
    uint32_t bits;
    std::memcpy(&bits, &negated, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Sorts one byte at a time from the lowest; this works because each pass is stable and keeps the
// order of the passes before it.
void RadixSortSlots(std::vector<SortSlot>& slots, std::vector<SortSlot>& scratch) {
    const size_t n = slots.size();
    bool ordered = true;
    for (size_t i = 1; i < n && ordered; ++i)
        ordered = slots[i - 1].key <= slots[i].key;
    if (ordered) return;
    scratch.resize(n);
    for (int shift = 0; shift < 32; shift += 8) {
        // Counts sit one place up, so the running sum leaves counts[d] as the first output index
        // for byte d: bytes 2, 0, 2 give counts[2] = 1.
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

// Newer transparent objects go in front, and that order stands for equal keys or when there is no
// camera.
void cObjectMgr::AddObject(cObject3D* object) {
    object->SetFlag(cObject3D::kInDrawManager, true);
    if (object->Transparency() != 0)
        transparent_.insert(transparent_.begin(), object);
    else
        opaque_.push_back(object);
}

void cObjectMgr::RemoveObject(cObject3D* object) {
    object->SetFlag(cObject3D::kInDrawManager, false);
    Erase(opaque_, object);
    Erase(transparent_, object);
    sorted_.erase(std::remove_if(sorted_.begin(), sorted_.end(),
                                 [object](const SortSlot& s) { return s.object == object; }),
                  sorted_.end());
}

void cObjectMgr::ClearAll() {
    for (cObject3D* o : opaque_)
        o->SetFlag(cObject3D::kInDrawManager, false);
    for (cObject3D* o : transparent_)
        o->SetFlag(cObject3D::kInDrawManager, false);
    opaque_.clear();
    transparent_.clear();
    sorted_.clear();
}

void cObjectMgr::RefileChanged() {
    // Collected first, because refiling changes the lists being walked.
    std::vector<cObject3D*> changed;
    for (auto* list : {&opaque_, &transparent_}) {
        for (cObject3D* o : *list)
            if (o->HasFlag(cObject3D::kTransparencyChanged)) changed.push_back(o);
    }
    for (cObject3D* o : changed) {
        o->SetFlag(cObject3D::kTransparencyChanged, false);
        Erase(opaque_, o);
        Erase(transparent_, o);
        AddObject(o);
    }
}

void cObjectMgr::DrawAll(const DrawContext& context) {
    RefileChanged();
    sorted_.clear();
    cCamera* camera = CurrentCamera();
    const Vec3 eye = camera ? camera->GetWorldPosition() : Vec3{};
    for (cObject3D* o : transparent_) {
        const Vec3 d = o->GetWorldPosition() - eye;
        sorted_.push_back({camera ? SortKeyOfDistance(Dot(d, d)) : 0u, o});
    }
    if (camera) RadixSortSlots(sorted_, scratch_);

    drawn_ = 0;
    for (cObject3D* o : opaque_)
        o->Draw(context);
    for (const SortSlot& s : sorted_)
        s.object->Draw(context);
    drawn_ = static_cast<int>(opaque_.size() + sorted_.size());
}

// Needs no refiling or sorting, since both lists are visited whatever the filing.
void cObjectMgr::DrawShadowCasters(const DrawContext& context, const FrustumPlanes& lightPlanes) {
    for (auto* list : {&opaque_, &transparent_}) {
        for (cObject3D* o : *list)
            o->DrawShadow(context, lightPlanes);
    }
}

cObjectMgr& ObjectMgr() {
    static cObjectMgr manager;
    return manager;
}

} // namespace orbix

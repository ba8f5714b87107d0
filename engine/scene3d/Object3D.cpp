/*
 * Holds an object's meshes, colours and render state, and keeps its collision tree in step with
 * its geometry. Setters store a value and raise a flag, so that the matching constant or shader is
 * refreshed later instead of at once. Geometry edits change vertices in place, finalise each mesh
 * and end in GeometryChanged, which replaces the tree. Copies either duplicate the geometry or
 * share it; a sharing object keeps its source's ID and looks up that source's tree at each query.
 */
#include "scene3d/Object3D.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "renderer/TransparencyState.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/collision/CollisionTree.h"

namespace orbix {

namespace {

// The stale, changed and rebuild bits start set, so everything derived counts as out of date from
// the beginning. Shadow casting is not in the set and has to be switched on.
constexpr uint32_t kNewObjectFlags = Object3D::kLit | Object3D::kVisible | Object3D::kCollision |
                                     Object3D::kFog | Object3D::kReceivesShadow | Object3D::kShaderRebuild |
                                     Object3D::kWorldMatrixStale | Object3D::kNormalMatrixStale |
                                     Object3D::kDiffuseChanged | Object3D::kEmissiveChanged;

void ForEachVector(MeshGeometry& g, AttributeKind kind, auto&& change) {
    MeshAttribute* a = g.Find(kind);
    if (!a || a->isByte || a->components < 3) return;
    // Steps by the component count and writes three floats: with 4 components it visits 0, 4, 8
    // and leaves each fourth value alone. The bound skips an incomplete vector at the end.
    for (size_t i = 0; i + 2 < a->floats.size(); i += a->components) {
        Vec3 v{a->floats[i], a->floats[i + 1], a->floats[i + 2]};
        v = change(v);
        a->floats[i] = v.x, a->floats[i + 1] = v.y, a->floats[i + 2] = v.z;
    }
}

} // namespace

Object3D::Object3D(uint32_t id) : flags(kNewObjectFlags), id_(id) {
    state_.SetCull(kCullBack);
    state_.SetFrontCCW(true);
    ApplyTransparency();
}

// Members go before the Node base, so each bone can still take itself out of this object's child
// list.
Object3D::~Object3D() = default;

Mesh& Object3D::AddMesh(std::shared_ptr<MeshGeometry> geometry, bool finalise) {
    // Finalising works on the geometry itself, so CopyFrom turns it off for geometry it shares.
    // The collision tree is not touched here: call GeometryChanged once the meshes are in.
    if (finalise) geometry->Finalise();
    meshes_.push_back(std::make_unique<Mesh>(std::move(geometry)));
    return *meshes_.back();
}

void Object3D::ClearMeshes() {
    meshes_.clear();
    GeometryChanged();
}

void Object3D::GeometryChanged() {
    // Drops only this object's reference; a clone or a query still holding the old tree keeps it
    // alive.
    collisionTree_.reset();
    if (HasFlag(kCollision) && !instanceSource_) BuildCollisionTree();
}

void Object3D::CopyFrom(Object3D& source, bool instance) {
    // Meshes and bones are appended, so the target is expected to be a new, empty object.
    for (const auto& m : source.meshes_) {
        Mesh& mesh = instance ? AddMesh(m->geometry, false) : AddMesh(m->geometry->CopyData());
        mesh.CopySettingsFrom(*m);
    }
    std::copy_n(source.colour_, 4, colour_);
    std::copy_n(source.emissive_, 3, emissive_);
    transparency_ = source.transparency_;
    UpdateAlphaMaskValues();
    blendPair_ = source.blendPair_;
    state_ = source.state_;
    // The copy is not in the draw manager yet, whatever the source's bit says, and everything
    // derived has to be made anew for it.
    flags = (source.flags & ~kInDrawManager) | kShaderRebuild | kWorldMatrixStale | kNormalMatrixStale |
            kDiffuseChanged | kEmissiveChanged;
    SetNodePosition(source.LocalPosition());
    SetNodeRotation(source.LocalRotation());
    SetNodeScale(source.LocalScale());
    textureNames = source.textureNames;
    if (instance) {
        // An instance of an instance points at the first source: if 3 is an instance of 1, an
        // instance of 3 stores 1. No lookup has to follow a chain.
        instanceSource_ = source.instanceSource_ ? source.instanceSource_ : source.id_;
        return;
    }
    CopyBonesFrom(source);
    if (!HasFlag(kCollision)) return;
    // A tree never changes (a geometry change replaces it), so the clone starts with the
    // source's, built for the same triangles, and gets its own at its first geometry change.
    collisionTree_ = source.collisionTree_;
    // An instance holds no tree of its own, so a clone of one builds its tree from the copied
    // meshes.
    if (!collisionTree_) BuildCollisionTree();
}

void Object3D::CopyBonesFrom(const Object3D& source) {
    // Seeded with the object itself, so bones directly under the source end up directly under the
    // copy.
    std::unordered_map<const Node*, Node*> copyOf{{&source, this}};
    for (const auto& bone : source.bones) {
        auto copy = std::make_unique<Bone3D>(bone->name);
        copy->SetNodePosition(bone->LocalPosition());
        copy->SetNodeRotation(bone->LocalRotation());
        copy->SetNodeScale(bone->LocalScale());
        copyOf[bone.get()] = copy.get();
        bones.push_back(std::move(copy));
    }
    // The same tree: each copy hangs from the copy of its bone's parent. Child objects that
    // hang from the source's bones are not copied.
    for (size_t i = 0; i < bones.size(); ++i) {
        // A second pass, because a bone may be listed before its parent. The shared index relies
        // on bones having been empty at the start.
        const auto parent = copyOf.find(source.bones[i]->Parent());
        if (parent != copyOf.end()) parent->second->AddChild(bones[i].get());
    }
}

void Object3D::SetColor(float r, float g, float b, float a) {
    colour_[0] = r, colour_[1] = g, colour_[2] = b, colour_[3] = a;
    flags |= kDiffuseChanged;
}

bool Object3D::PlainColour() const {
    return colour_[0] == 1 && colour_[1] == 1 && colour_[2] == 1 && colour_[3] == 1 && emissive_[0] == 0 &&
           emissive_[1] == 0 && emissive_[2] == 0;
}

void Object3D::SetAlpha(float a) {
    colour_[3] = a;
    flags |= kDiffuseChanged;
}

void Object3D::SetEmissive(float r, float g, float b) {
    emissive_[0] = r, emissive_[1] = g, emissive_[2] = b;
    flags |= kEmissiveChanged;
}

void Object3D::SetTransparency(int mode) {
    // Out-of-range modes are clamped: -1 becomes 0 and 9 becomes 3.
    const uint8_t m = static_cast<uint8_t>(std::clamp(mode, 0, 3));
    if (m == transparency_) return;
    // Only entering or leaving mode 2 needs another shader: 0 to 2 does, 1 to 3 does not. The test
    // needs the old mode, so it comes before the assignment.
    if ((m == 2) != (transparency_ == 2)) flags |= kShaderRebuild;
    transparency_ = m;
    flags |= kTransparencyChanged;
    UpdateAlphaMaskValues();
    ApplyTransparency();
}

void Object3D::UpdateAlphaMaskValues() {
    static const char* const kNames[2] = {"orbix_AlphaMask1", "orbix_AlphaMask2"};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<ShaderConstantValue>& value = alphaMaskValues_[i];
        if (transparency_ != 2) {
            value.reset();
        } else if (!value) {
            // Created only when absent, so a repeated call in mode 2 keeps the values already set.
            value = std::make_unique<ShaderConstantValue>(kConstantNamed, kNames[i]);
            value->SetVector4(0, 0, 0, 0);
        }
    }
}

void Object3D::SetBlendModes(int source, int destination) {
    // Each factor keeps its low four bits: source 2 and destination 5 pack to 0x25. The pair is
    // stored in any mode but applied at once only in mode 3.
    blendPair_ = static_cast<uint8_t>((source & 0xF) << 4 | (destination & 0xF));
    if (transparency_ == 3) ApplyTransparency();
}

void Object3D::ApplyTransparency() {
    const BlendFactors custom{static_cast<uint32_t>(blendPair_ >> 4),
                              static_cast<uint32_t>(blendPair_ & 0xF)};
    SetTransparencyState(state_, transparency_, {.depthTest = DepthTestOn(), .custom = custom});
}

void Object3D::SetCullMode(int mode) {
    static const uint32_t kModes[3] = {kCullNone, kCullBack, kCullFront};
    // Unlike the transparency mode, an unknown cull mode is ignored, not clamped.
    if (mode < 0 || mode > 2) return;
    state_.SetCull(kModes[mode]);
}

int Object3D::CullMode() const {
    return static_cast<int>(state_.Cull());
}

void Object3D::SetDepthReadMode(int function) {
    // SetDepth takes test, write and function together, so the two that should not change are read
    // back first.
    const bool write = (state_.bits & RenderState::kDepthWriteOn) != 0;
    state_.SetDepth(DepthTestOn(), write, static_cast<uint32_t>(std::clamp(function, 0, 7)));
}

void Object3D::SetDepthWrite(bool on) {
    state_.SetDepth(DepthTestOn(), on, state_.DepthFunc());
}

void Object3D::SetDepthBias(float bias) {
    state_.depthBias = bias;
    state_.bits =
        bias != 0 ? state_.bits | RenderState::kDepthBiasInUse : state_.bits & ~RenderState::kDepthBiasInUse;
}

void Object3D::SetDepthRange(float nearValue, float farValue) {
    state_.depthRangeNear = std::clamp(nearValue, 0.0f, 1.0f);
    state_.depthRangeFar = std::clamp(farValue, 0.0f, 1.0f);
    // The full range 0 to 1 counts as not in use. Clamping comes first, so -1 to 2 is treated as
    // the full range as well.
    const bool inUse = !(state_.depthRangeNear == 0.0f && state_.depthRangeFar == 1.0f);
    state_.bits =
        inUse ? state_.bits | RenderState::kDepthRangeInUse : state_.bits & ~RenderState::kDepthRangeInUse;
}

void Object3D::SetCollision(bool on) {
    SetFlag(kCollision, on);
    // An instance only switches its flag; the tree belongs to its source.
    if (instanceSource_) return;
    if (!on)
        collisionTree_.reset();
    else if (!collisionTree_)
        BuildCollisionTree();
}

void Object3D::BuildCollisionTree() {
    std::vector<Vec3> corners;
    for (const auto& m : meshes_) {
        // Skinned meshes and meshes with their own collision switched off add no triangles.
        if (m->HasFlag(Mesh::kSkinned) || !m->HasFlag(Mesh::kCollision)) continue;
        m->geometry->AppendTriangles(corners);
    }
    // The corners are in local space, since queries supply the placement. The qualifier is needed
    // because the member function hides the free one of the same name.
    collisionTree_ = corners.empty() ? nullptr : orbix::BuildCollisionTree(corners);
}

std::shared_ptr<const CollisionTree> Object3D::TreeForInstances() {
    if (!collisionTree_) BuildCollisionTree();
    return collisionTree_;
}

std::shared_ptr<const CollisionTree> Object3D::CollisionTreeForQueries() {
    if (!HasFlag(kCollision)) return nullptr;
    if (!instanceSource_) return collisionTree_;
    // Looked up by ID each time, so an instance follows its source's newest tree and gets null
    // once the source is gone.
    Object3D* source = Objects().Find(instanceSource_);
    return source ? source->TreeForInstances() : nullptr;
}

void Object3D::SetScalePermanent(Vec3 f) {
    const bool uniform = std::fabs(f.x - f.y) < 1e-6f && std::fabs(f.x - f.z) < 1e-6f;
    auto bend = [f](Vec3 v) {
        // Normals follow the inverse scale; a flattened axis leaves only that axis.
        if (f.x == 0) return Vec3{1, 0, 0};
        if (f.y == 0) return Vec3{0, 1, 0};
        if (f.z == 0) return Vec3{0, 0, 1};
        // With factors (2, 1, 1) the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then
        // (0.447, 0.894, 0) at unit length.
        return Normalized(Vec3{v.x / f.x, v.y / f.y, v.z / f.z});
    };
    for (const auto& m : meshes_) {
        MeshGeometry& g = *m->geometry;
        ForEachVector(g, kAttribPosition, [f](Vec3 p) { return Scale(p, f); });
        // Equal factors such as (2, 2, 2) do not tilt a surface, so only positions change.
        if (!uniform) {
            for (AttributeKind k : {kAttribNormal, kAttribTangent, kAttribBinormal})
                ForEachVector(g, k, bend);
        }
        g.Finalise();
    }
    GeometryChanged();
}

void Object3D::FixPivot() {
    const Vec3 p = LocalPosition(), s = LocalScale();
    const Quat r = LocalRotation();
    for (const auto& m : meshes_) {
        MeshGeometry& g = *m->geometry;
        // The same order as a world transform. At (5, 0, 0), unrotated with scale 2, the vertex
        // (1, 0, 0) becomes (7, 0, 0) and stays in place once the transform is reset.
        ForEachVector(g, kAttribPosition, [&](Vec3 v) { return QuatRotateVector(r, Scale(v, s)) + p; });
        for (AttributeKind k : {kAttribNormal, kAttribTangent, kAttribBinormal})
            ForEachVector(g, k, [&](Vec3 v) { return QuatRotateVector(r, v); });
        g.Finalise();
    }
    // Must come before the reset, or the children would take on an identity transform and jump.
    PushTransformToChildren();
    ResetLocalTransform();
    GeometryChanged();
}

void Object3D::LocalBounds(Vec3& minOut, Vec3& maxOut) const {
    if (meshes_.empty()) {
        minOut = maxOut = {};
        return;
    }
    // Starts inside out, so the first mesh replaces both corners: bounds of -1 to 1 and 0 to 3 on
    // an axis join to -1 to 3.
    minOut = {1e9f, 1e9f, 1e9f};
    maxOut = {-1e9f, -1e9f, -1e9f};
    for (const auto& m : meshes_) {
        const MeshGeometry& g = *m->geometry;
        minOut = {std::min(minOut.x, g.boundsMin.x), std::min(minOut.y, g.boundsMin.y),
                  std::min(minOut.z, g.boundsMin.z)};
        maxOut = {std::max(maxOut.x, g.boundsMax.x), std::max(maxOut.y, g.boundsMax.y),
                  std::max(maxOut.z, g.boundsMax.z)};
    }
}

} // namespace orbix

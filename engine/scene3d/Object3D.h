#pragma once
// A 3D object: a node with meshes, colours, blending, depth and culling state, light, fog
// and shadow switches, and the collision switch with its collision tree. An instance draws
// its source's geometry and collides with its source's tree; a clone owns copies of both.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderer/RenderTypes.h"
#include "renderer/ShaderConstants.h"
#include "scene3d/Bone3D.h"
#include "scene3d/Mesh.h"
#include "scene3d/Node.h"

namespace orbix {

class CollisionTree;
struct DrawContext;
struct FrustumPlanes;

class Object3D : public Node {
  public:
    enum Flags : uint32_t {
        kLit = 2,
        kVisible = 64,
        kTransparencyChanged = 128,
        kInDrawManager = 256,
        kQuadShaderDefault = 512,
        kNoScreenCulling = 1024,
        kCollision = 2048,
        kAlphaMask = 4096,
        kFog = 8192,
        kCastsShadow = 32768,
        kReceivesShadow = 65536,
        kShaderRebuild = 131072,
        kWorldMatrixStale = 262144,
        kDiffuseChanged = 524288,
        kEmissiveChanged = 1048576,
        kNormalMatrixStale = 2097152,
    };

    explicit Object3D(uint32_t id);
    ~Object3D() override;

    void TransformChanged() override { flags |= kWorldMatrixStale | kNormalMatrixStale; }

    uint32_t Id() const { return id_; }
    bool HasFlag(uint32_t f) const { return (flags & f) != 0; }
    void SetFlag(uint32_t f, bool on) { flags = on ? flags | f : flags & ~f; }

    // Meshes. Adding finalises the geometry unless it is shared with a source.
    Mesh& AddMesh(std::shared_ptr<MeshGeometry> geometry, bool finalise = true);
    void ClearMeshes();
    const std::vector<std::unique_ptr<Mesh>>& Meshes() const { return meshes_; }
    // Call after any geometry change: the old tree goes, and a new one is built while
    // collision is on (never for an instance).
    void GeometryChanged();

    // Copies settings and meshes: deep copies with the bones, or shared geometry for an instance.
    void CopyFrom(Object3D& source, bool instance);
    uint32_t InstanceSourceId() const { return instanceSource_; }

    void SetColor(float r, float g, float b, float a);
    void SetAlpha(float a);
    void SetEmissive(float r, float g, float b);
    const float* Color() const { return colour_; }
    // Opaque white and emitting nothing: the colour terms of its shader would change nothing.
    bool PlainColour() const;
    void SetTransparency(int mode);
    int Transparency() const { return transparency_; }
    void SetBlendModes(int source, int destination);
    void SetCullMode(int mode);
    int CullMode() const;
    void SetDepthReadMode(int function);
    void SetDepthWrite(bool on);
    void SetDepthBias(float bias);
    void SetDepthRange(float nearValue, float farValue);
    RenderState& State() { return state_; }

    void SetCollision(bool on);
    // The tree queries use: the object's own, or for an instance its source's current one.
    // Null while collision is off or there are no triangles.
    std::shared_ptr<const CollisionTree> CollisionTreeForQueries();

    void SetScalePermanent(Vec3 factors);
    void FixPivot();

    // The union of the meshes' bounds in local space (zero without meshes).
    void LocalBounds(Vec3& minOut, Vec3& maxOut) const;
    // True when some mesh's bounds touch the frustum (planes in world space).
    bool InFrustum(const FrustumPlanes& planes);

    // Per-draw values, refreshed when flagged.
    void RefreshConstants();
    void GatherConstants(std::vector<ShaderConstantValue*>& out);
    // Draws every visible mesh (opaque pass or transparent pass alike).
    void Draw(const DrawContext& context);
    // Draws the shadow-casting meshes with the shadow caster shader; `lightPlanes` culls
    // unless screen culling is off.
    void DrawShadow(const DrawContext& context, const FrustumPlanes& lightPlanes);

    std::string name;
    std::vector<std::string> textureNames;
    // A loaded model's node hierarchy (LoadObjectWithChildren), at most 200 bones.
    std::vector<std::unique_ptr<Bone3D>> bones;
    uint32_t flags;

  private:
    void ApplyTransparency();
    bool DepthTestOn() const { return (state_.bits & RenderState::kDepthTestOn) != 0; }
    void BuildCollisionTree();
    // The tree of the current geometry, built on demand even while this object's own
    // collision is off, since its instances' collision does not depend on it.
    std::shared_ptr<const CollisionTree> TreeForInstances();
    void CopyBonesFrom(const Object3D& source);
    FrustumPlanes LocalPlanes(const FrustumPlanes& world);
    void SelectLights(Mesh& mesh);

    uint32_t id_;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    float colour_[4] = {1, 1, 1, 1};
    float emissive_[3] = {0, 0, 0};
    RenderState state_;
    uint8_t transparency_ = 0;
    uint8_t blendPair_ = 0x13; // source in the high nibble
    uint32_t instanceSource_ = 0;

    std::shared_ptr<const CollisionTree> collisionTree_;

    ShaderConstantValue world_{kConstantBuiltIn, kBuiltInWorld};
    ShaderConstantValue worldNormal_{kConstantBuiltIn, kBuiltInWorldNormal};
    ShaderConstantValue diffuse_{kConstantBuiltIn, kBuiltInMeshDiffuse};
    ShaderConstantValue emissiveValue_{kConstantBuiltIn, kBuiltInMeshEmissive};
    // The two alpha-mask values: exist only in transparency mode 2, where they reach user
    // shaders by name.
    std::unique_ptr<ShaderConstantValue> alphaMaskValues_[2];
    void UpdateAlphaMaskValues();
};

} // namespace orbix

/*
 * Converts a ModelData into live meshes, bones and child objects. BuildObjectFromModel gives an
 * object its own meshes; AttachModelHierarchy comes later and walks the node tree, adding bones up
 * to the limit and a child object where a node lists meshes. The object owns its bones through
 * `bones`, while the tree itself is linked with plain pointers.
 */
#include "scene3d/ObjectLoading.h"

#include <deque>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectRegistration.h"
#include "scene3d/models/ModelReader.h"
#include <orbix/Objects.h>

namespace orbix {

namespace {

constexpr size_t kMaxBones = 200;

void WarnBoneLimitOnce() {
    // Static, so one message appears per program run, however many objects pass the limit.
    static bool warned = false;
    if (warned) return;
    warned = true;
    ReportMessage(Format("Orbix has a limit of %d bones per object, extra bones will be ignored",
                         static_cast<int>(kMaxBones)));
}

void AddMeshes(Object3D& object, const ModelData& model, const std::vector<int>& which) {
    for (int index : which) {
        // A node may list an index the model does not have; it is skipped and the other meshes are
        // still added.
        if (index < 0 || static_cast<size_t>(index) >= model.meshes.size()) continue;
        const MeshData& data = model.meshes[static_cast<size_t>(index)];
        Mesh& mesh = object.AddMesh(GeometryFromMeshData(data));
        mesh.name = data.name;
        mesh.SetFlag(Mesh::kSkinned, data.skinned);
    }
}

} // namespace

std::shared_ptr<MeshGeometry> GeometryFromMeshData(const MeshData& data) {
    auto g = std::make_shared<MeshGeometry>();
    g->vertexCount = data.vertexCount;
    g->indices = data.indices;
    g->skinned = data.skinned;
    for (const VertexAttribData& a : data.attributes) {
        // An attribute outside one to four components is left out, and the rest of the mesh is
        // kept.
        if (a.components < 1 || a.components > 4) continue;
        MeshAttribute& out = g->attributes.emplace_back();
        out.name = a.name;
        out.kind = AttributeKindOfName(a.name);
        out.components = static_cast<uint8_t>(a.components);
        out.normalize = a.normalize;
        out.isByte = a.type == VertexAttribType::UByte;
        out.floats = a.floats;
        out.bytes = a.bytes;
    }
    return g;
}

void BuildObjectFromModel(Object3D& object, const ModelData& model, bool withChildren) {
    object.name = model.name;
    object.textureNames = model.textureNames;
    object.SetNodePosition({model.position[0], model.position[1], model.position[2]});
    object.SetNodeRotation({model.rotation[0], model.rotation[1], model.rotation[2], model.rotation[3]});
    // With nodes present, mesh 0 unskinned and mesh 1 skinned, a load with children makes this
    // {1}; a load without children makes it {0, 1}.
    std::vector<int> own;
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        // With a hierarchy, meshes without bones belong to the nodes' child objects.
        if (!withChildren || model.nodes.empty() || model.meshes[i].skinned)
            own.push_back(static_cast<int>(i));
    }
    AddMeshes(object, model, own);
    object.GeometryChanged();
}

void AttachModelHierarchy(Object3D& object, const ModelData& model) {
    if (model.nodes.empty()) return;
    std::vector<Bone3D*> boneOfNode(model.nodes.size(), nullptr);
    std::vector<bool> seen(model.nodes.size(), false);
    // Breadth first from the root; each node once even if listed twice.
    std::deque<std::pair<int, Node*>> queue{{0, &object}};
    seen[0] = true;
    while (!queue.empty()) {
        const auto [index, parent] = queue.front();
        queue.pop_front();
        const NodeData& node = model.nodes[static_cast<size_t>(index)];
        // Past the limit a node gets no bone, so its meshes and children hang from the nearest
        // ancestor that has one, or from the object.
        Node* attachTo = parent;
        if (object.bones.size() < kMaxBones) {
            auto bone = std::make_unique<Bone3D>(node.name);
            bone->SetNodePosition({node.position[0], node.position[1], node.position[2]});
            bone->SetNodeRotation({node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]});
            // The raw pointer stays valid after the move below, since moving a unique_ptr does not
            // move the bone it owns.
            parent->AddChild(bone.get());
            attachTo = bone.get();
            boneOfNode[static_cast<size_t>(index)] = bone.get();
            object.bones.push_back(std::move(bone));
        } else {
            WarnBoneLimitOnce();
        }
        if (!node.meshes.empty()) {
            Object3D* child = CreateChildObject([&](Object3D& o) {
                o.name = node.name;
                AddMeshes(o, model, node.meshes);
                o.GeometryChanged();
            });
            // If no child could be created, the node's own children are still visited.
            if (child) attachTo->AddChild(child);
        }
        for (int c : node.children) {
            if (c < 0 || static_cast<size_t>(c) >= model.nodes.size() || seen[static_cast<size_t>(c)])
                continue;
            // Marked when queued rather than when visited, so a node listed by two parents goes to
            // the first, and a cycle ends.
            seen[static_cast<size_t>(c)] = true;
            queue.emplace_back(c, attachTo);
        }
    }
}

} // namespace orbix

#pragma once
// Turning a model reader's arrays into an object: meshes, name, texture names and, with
// children, the bone hierarchy and one child object per node that carries meshes.
#include <memory>

#include "scene3d/MeshGeometry.h"
#include "scene3d/models/ModelData.h"

namespace orbix {

class Object3D;

std::shared_ptr<MeshGeometry> GeometryFromMeshData(const MeshData& mesh);
// The object's own meshes and settings (all meshes, or the skinned ones with children).
void BuildObjectFromModel(Object3D& object, const ModelData& model, bool withChildren);
// Bones for the node tree and a registered child object for each node with meshes; after
// the object itself is registered (children take free IDs).
void AttachModelHierarchy(Object3D& object, const ModelData& model);

} // namespace orbix

#pragma once
// A post-processed scene with its node tree kept: nodes as bones, meshes without bones per
// node, skinned meshes bound to the skeleton, bind poses and animations.
struct aiScene;

namespace orbix {

struct ModelData;

void ReadHierarchy(const aiScene& scene, unsigned objectId, ModelData& out);

} // namespace orbix

#pragma once
// FBX files state which axis is up and how many centimetres one of their units is; the
// importer only passes both on as scene metadata. This turns the whole scene to +Y up and to
// the engine's unit, one centimetre, the unit of the game's own models.
struct aiScene;

namespace orbix {

// Call on the post-processed, left-handed scene. `flattened`: the node transforms are already
// baked into the meshes, so the meshes are turned; otherwise the root node is.
void AlignToEngineAxes(aiScene& scene, bool flattened);

} // namespace orbix

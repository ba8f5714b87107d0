#pragma once
// FBX files state which axis is up and how many centimetres one of their units is; the
// importer only passes both on as scene metadata. This turns the whole scene to +Y up and to
// the engine's unit, one centimetre, the unit of the game's own models.
struct aiScene;

namespace orbix {

// Call on the scene as imported, before post-processing, while it is still right-handed.
void AlignToEngineAxes(aiScene& scene);

}  // namespace orbix

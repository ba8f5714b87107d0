#pragma once
// The object and camera targets the tweens move, over the 3D registries.
namespace orbix {

void RegisterSceneTweenTargets();
void UnregisterSceneTweenTargets();

} // namespace orbix

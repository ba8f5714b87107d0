#pragma once
// The object and camera targets the tweens move, over the 3D registries.
namespace orbix {

void RegisterTween3DTargets();
void UnregisterTween3DTargets();

} // namespace orbix

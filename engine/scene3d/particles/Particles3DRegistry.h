#pragma once
// The ID registry of 3D particle emitters, and the look-up the frame and commands share.
#include <cstdint>

#include "core/Registry.h"

namespace orbix {

class ParticleEmitter3D;

Registry<ParticleEmitter3D>& Emitters3D();

// Lets go of the emitter's image when that image has been deleted since it was set.
void DropDeletedImage(ParticleEmitter3D& emitter);

} // namespace orbix

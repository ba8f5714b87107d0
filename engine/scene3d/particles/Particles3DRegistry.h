#pragma once
// The ID registry of 3D particle emitters, and the look-up the frame and commands share.
#include <cstdint>

#include "core/Registry.h"

namespace orbix {

class cParticleEmitter3D;

Registry<cParticleEmitter3D>& Emitters3D();

// Lets go of the emitter's image when that image has been deleted since it was set.
void DropDeletedImage(cParticleEmitter3D& emitter);

} // namespace orbix

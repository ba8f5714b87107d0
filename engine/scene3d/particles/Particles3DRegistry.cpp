#include "scene3d/particles/Particles3DRegistry.h"

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/cImage.h"
#include "scene3d/particles/cParticleEmitter3D.h"

namespace orbix {

Registry<cParticleEmitter3D>& Emitters3D() {
    static Registry<cParticleEmitter3D> registry(256);
    return registry;
}

void DropDeletedImage(cParticleEmitter3D& emitter) {
    if (!emitter.Image()) return;
    // Compared by address before it is read: the old pointer may no longer be valid.
    const cImage* now = Images().Find(emitter.ImageId());
    if (now != emitter.Image() || now->creationNumber != emitter.ImageCreationNumber())
        emitter.SetImage(nullptr, 0);
}

} // namespace orbix

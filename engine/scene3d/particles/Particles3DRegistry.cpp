#include "scene3d/particles/Particles3DRegistry.h"

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "scene3d/particles/ParticleEmitter3D.h"

namespace orbix {

Registry<ParticleEmitter3D>& Emitters3D() {
    static Registry<ParticleEmitter3D> registry(256);
    return registry;
}

void DropDeletedImage(ParticleEmitter3D& emitter) {
    if (!emitter.GetImage()) return;
    // Compared by address before it is read: the old pointer may no longer be valid.
    const Image* now = Images().Find(emitter.ImageId());
    if (now != emitter.GetImage() || now->creationNumber != emitter.ImageCreationNumber())
        emitter.SetImage(nullptr, 0);
}

} // namespace orbix

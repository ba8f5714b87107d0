/*
 * Runs the whole emitter registry through a frame, updating, drawing or clearing it, and holds the
 * camera and the statistics in function-local statics made on first use.
 */
#include "scene3d/particles/Particles3DFrame.h"

#include "scene3d/particles/ParticleEmitter3D.h"
#include "scene3d/particles/Particles3DRegistry.h"

namespace orbix {
namespace {

ParticleCamera3D& KeptCamera() {
    static ParticleCamera3D camera;
    return camera;
}

} // namespace

void Update3DParticlesAll(float seconds) {
    Emitters3D().ForEach([seconds](ParticleEmitter3D& e) { e.Update(seconds); });
}

void Draw3DParticlesAll(const ParticleCamera3D& camera) {
    // Copied, so Draw3DParticles can still use it once the caller's camera is gone.
    KeptCamera() = camera;
    Emitters3D().ForEach([&camera](ParticleEmitter3D& e) {
        DropDeletedImage(e);
        e.Draw(camera);
    });
}

void Reset3DParticles() {
    Emitters3D().DeleteAll();
}

const ParticleCamera3D& Last3DParticlesCamera() {
    return KeptCamera();
}

Particles3DDrawStats& Particles3DStats() {
    static Particles3DDrawStats stats;
    return stats;
}

} // namespace orbix

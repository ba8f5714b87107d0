#pragma once
// Where the frame cycle calls the 3D particle emitters: every emitter is updated after the
// 3D objects and drawn after them (before the front 2D pass), and all are deleted on reset.
#include <cstdint>

#include "scene3d/particles/ParticleCamera3D.h"

namespace orbix {

// One update step of `seconds` for every emitter.
void Update3DParticlesAll(float seconds);
// Draws every visible emitter with live particles for the camera, one draw call each. The
// camera is also kept for Draw3DParticles.
void Draw3DParticlesAll(const ParticleCamera3D& camera);
// Deletes every emitter (automatic IDs start again at 100001).
void Reset3DParticles();

// The camera of the last Draw3DParticlesAll (a default one before the first).
const ParticleCamera3D& Last3DParticlesCamera();

// Drawing statistics since the last reset of this record.
struct Particles3DDrawStats {
    uint32_t drawCalls = 0;
    uint32_t particles = 0;
    double rendererSeconds = 0; // CPU time spent inside renderer calls (the driver's share)
};
Particles3DDrawStats& Particles3DStats();

} // namespace orbix

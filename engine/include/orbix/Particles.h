#pragma once
// 3D particle emitter commands. IDs from 100001 when not given; colours are 0-255. A command
// on a missing emitter reports it and changes nothing; Delete3DParticles is silent.
#include <cstdint>

namespace orbix {

uint32_t Create3DParticles(float x, float y, float z);
void Create3DParticles(uint32_t id, float x, float y, float z);
void Delete3DParticles(uint32_t id);

void Set3DParticlesPosition(uint32_t id, float x, float y, float z);
// The direction's length is the base speed; roll turns the spread about it.
void Set3DParticlesDirection(uint32_t id, float x, float y, float z, float roll);
// Spread angles in degrees: horizontal 0..360, vertical 0..180.
void Set3DParticlesAngle(uint32_t id, float horizontal, float vertical);
void Set3DParticlesVelocityRange(uint32_t id, float minimum, float maximum);
void Set3DParticlesSize(uint32_t id, float size);
void Set3DParticlesLife(uint32_t id, float seconds);
void Set3DParticlesFrequency(uint32_t id, float perSecond);
// −1: unlimited.
void Set3DParticlesMax(uint32_t id, int count);
void Set3DParticlesStartZone(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2);
// 0 for none.
void Set3DParticlesImage(uint32_t id, uint32_t imageId);
// 0 opaque, 1 alpha blend, 2 additive.
void Set3DParticlesTransparency(uint32_t id, int mode);
void Set3DParticlesColorInterpolation(uint32_t id, int on);
void Set3DParticlesActive(uint32_t id, int on);
void Set3DParticlesVisible(uint32_t id, int on);
void Add3DParticlesColorKeyFrame(uint32_t id, float time, int r, int g, int b, int a);
void Add3DParticlesScaleKeyFrame(uint32_t id, float time, float scale);
void Add3DParticlesForce(uint32_t id, float start, float end, float x, float y, float z);
void Clear3DParticlesColors(uint32_t id);
void Clear3DParticlesScales(uint32_t id);
void Clear3DParticlesForces(uint32_t id);
// Moves every live particle by the vector.
void Offset3DParticles(uint32_t id, float x, float y, float z);
void Reset3DParticleCount(uint32_t id);
void Update3DParticles(uint32_t id, float seconds);
// Draws now, with the camera of the frame's last particle pass.
void Draw3DParticles(uint32_t id);

float Get3DParticlesX(uint32_t id);
float Get3DParticlesY(uint32_t id);
float Get3DParticlesZ(uint32_t id);
float Get3DParticlesDirectionX(uint32_t id);
float Get3DParticlesDirectionY(uint32_t id);
float Get3DParticlesDirectionZ(uint32_t id);
float Get3DParticlesSize(uint32_t id);
float Get3DParticlesLife(uint32_t id);
float Get3DParticlesFrequency(uint32_t id);
int Get3DParticlesActive(uint32_t id);
int Get3DParticlesVisible(uint32_t id);
// 1 when the emitter exists (no message otherwise).
int Get3DParticlesExists(uint32_t id);
// 1 when a maximum is set, it has been emitted and no particle is alive.
int Get3DParticlesMaxReached(uint32_t id);

}  // namespace orbix

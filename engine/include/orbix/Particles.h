#pragma once
// 3D particle emitters by ID: camera-facing particles emitted from a point (or a start zone)
// along a direction with a random spread, coloured, scaled and pushed by key frames and
// forces over their life, advanced by the frame and drawn after the 3D objects. Positions are
// world units, times seconds of a particle's age, angles degrees, colours 0-255. IDs start at
// 100001 when not given. A command on a missing emitter reports it and changes nothing (0 for
// getters); Delete3DParticles and Get3DParticlesExists are silent.
#include <cstdint>

namespace orbix {

// Creates an emitter at a world position; returns its ID.
uint32_t Create3DParticles(float x, float y, float z);
// As above with a chosen ID; ID 0 or one in use is reported.
void Create3DParticles(uint32_t id, float x, float y, float z);
// Deletes the emitter and its particles.
void Delete3DParticles(uint32_t id);

// Moves the emitter; live particles stay where they are.
void Set3DParticlesPosition(uint32_t id, float x, float y, float z);
// The direction's length is the base speed; roll turns the spread about it.
void Set3DParticlesDirection(uint32_t id, float x, float y, float z, float roll);
// Spread angles in degrees: horizontal 0..360, vertical 0..180.
void Set3DParticlesAngle(uint32_t id, float horizontal, float vertical);
// Each particle's speed is the base speed times a random factor in this range (at least 0.001).
void Set3DParticlesVelocityRange(uint32_t id, float minimum, float maximum);
// Particle size in world units (below 0 counts as 0); it starts at 0, which draws nothing.
void Set3DParticlesSize(uint32_t id, float size);
// How long each particle lives, in seconds (clamped to 0.001-120).
void Set3DParticlesLife(uint32_t id, float seconds);
// Particles emitted per second (clamped to 0-500).
void Set3DParticlesFrequency(uint32_t id, float perSecond);
// Total particles to emit before stopping; −1: unlimited.
void Set3DParticlesMax(uint32_t id, int count);
// A box, relative to the emitter's position, where particles start at random.
void Set3DParticlesStartZone(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2);
// 0 for none. A missing image is reported.
void Set3DParticlesImage(uint32_t id, uint32_t imageId);
// 0 opaque, 1 alpha blend, 2 additive.
void Set3DParticlesTransparency(uint32_t id, int mode);
// 1 blends smoothly between colour key frames (the default), 0 jumps from key to key.
void Set3DParticlesColorInterpolation(uint32_t id, int on);
// 0 freezes the emitter: nothing is emitted and live particles stop moving; 1 resumes.
void Set3DParticlesActive(uint32_t id, int on);
// 1 draws the particles, 0 hides them.
void Set3DParticlesVisible(uint32_t id, int on);
// The colour particles have at `time` seconds of age.
void Add3DParticlesColorKeyFrame(uint32_t id, float time, int r, int g, int b, int a);
// The scale of particles at `time` seconds of age (below 0 counts as 0).
void Add3DParticlesScaleKeyFrame(uint32_t id, float time, float scale);
// An acceleration in world units per second² on particles aged `start` to `end` seconds; an
// end not after the start is ignored.
void Add3DParticlesForce(uint32_t id, float start, float end, float x, float y, float z);
// Removes every colour key frame.
void Clear3DParticlesColors(uint32_t id);
// Removes every scale key frame.
void Clear3DParticlesScales(uint32_t id);
// Removes every force.
void Clear3DParticlesForces(uint32_t id);
// Moves every live particle by the vector.
void Offset3DParticles(uint32_t id, float x, float y, float z);
// Restarts the count of emitted particles, so an emitter that reached its maximum emits again.
void Reset3DParticleCount(uint32_t id);
// Advances the emitter by `seconds` now, besides the frame's own update (not while inactive).
void Update3DParticles(uint32_t id, float seconds);
// Draws now, with the camera of the frame's last particle pass.
void Draw3DParticles(uint32_t id);

// The emitter's position.
float Get3DParticlesX(uint32_t id);
float Get3DParticlesY(uint32_t id); // Y of the emitter
float Get3DParticlesZ(uint32_t id); // Z of the emitter
// The emitter's direction as set.
float Get3DParticlesDirectionX(uint32_t id);
float Get3DParticlesDirectionY(uint32_t id); // Y of the direction
float Get3DParticlesDirectionZ(uint32_t id); // Z of the direction
float Get3DParticlesSize(uint32_t id);       // particle size in world units
float Get3DParticlesLife(uint32_t id);       // particle life in seconds
float Get3DParticlesFrequency(uint32_t id);  // particles per second
// 1 when emitting.
int Get3DParticlesActive(uint32_t id);
// 1 when visible.
int Get3DParticlesVisible(uint32_t id);
// 1 when the emitter exists (no message otherwise).
int Get3DParticlesExists(uint32_t id);
// 1 when a maximum is set, it has been emitted and no particle is alive.
int Get3DParticlesMaxReached(uint32_t id);

} // namespace orbix

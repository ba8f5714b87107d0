/*
 * Describes each particle effect as a plain EmitterPreset value, which CreateEmitter turns into an
 * engine emitter at a point. An emitter that outlives its owner has its ID put on the
 * finishingEmitters list, directly if it is a burst or through StopEmitter if it would emit for
 * ever. Repeated sweeps then delete the listed emitters as they run out, and a restart deletes the
 * rest at once. An ID of 0 means no emitter and is ignored throughout the clean-up.
 */
#include "Effects.h"

#include <algorithm>

#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

// Has to run before a preset is built, and again after the images are deleted, because a preset
// copies the image ID it finds here.
void LoadParticleImages(Effects& effects) {
    effects.particleImage = LoadImage("sprites/particle.png");
    effects.explodeParticleImage = LoadImage("sprites/explode-particle.png");
    // No emitter uses it; loading it keeps the image IDs that follow where they are.
    LoadImage("sprites/bolt-particle.png");
}

// Returns 0 when the engine makes no emitter. The clean-up functions below accept that 0, so a
// caller can hand the result on unchecked.
uint32_t CreateEmitter(const EmitterPreset& p, Point3 at) {
    const uint32_t id = Create3DParticles(at.x, at.y, at.z);
    if (id == 0) return 0;
    Set3DParticlesImage(id, p.image);
    Set3DParticlesLife(id, p.life);
    Set3DParticlesSize(id, p.size);
    Set3DParticlesFrequency(id, p.frequency);
    Set3DParticlesMax(id, p.maximum);
    Set3DParticlesAngle(id, p.spreadHorizontal, p.spreadVertical);
    Set3DParticlesVelocityRange(id, p.velocityMin, p.velocityMax);
    // A preset that sets Point3{} still counts as having a direction and replaces the engine's
    // default; only nullopt leaves that default alone.
    if (p.direction) Set3DParticlesDirection(id, p.direction->x, p.direction->y, p.direction->z, 0);
    // Key times share the scale of `life`: wherever a preset here has colour keys, the last one
    // falls exactly at the end of the particle's life.
    for (const ColourKey& k : p.colours)
        Add3DParticlesColorKeyFrame(id, k.time, k.red, k.green, k.blue, k.alpha);
    for (const ScaleKey& k : p.scales)
        Add3DParticlesScaleKeyFrame(id, k.time, k.scale);
    return id;
}

EmitterPreset GemSparklePreset(const Effects& effects) {
    // Blue 300 on purpose: the key frame over-drives blue before it fades.
    return {.image = effects.particleImage,
            .life = 1,
            .size = 3,
            .frequency = 15,
            .spreadHorizontal = 360,
            .spreadVertical = 360,
            .velocityMin = 0.6f,
            .velocityMax = 0.8f,
            .direction = std::nullopt,
            .colours = {{0.7f, 255, 255, 300, 255}, {1.0f, 0, 0, 255, 0}},
            .scales = {}};
}

// The maximum of 20 makes this a burst that ends by itself, so LetEmitterFinish is enough for it.
// Presets without a maximum need StopEmitter.
EmitterPreset SparkBurstPreset(const Effects& effects) {
    return {.image = effects.particleImage,
            .life = 0.2f,
            .size = 2,
            .frequency = 500,
            .maximum = 20,
            .spreadHorizontal = 360,
            .spreadVertical = 360,
            .velocityMin = 1,
            .velocityMax = 2,
            .direction = std::nullopt,
            .colours = {},
            .scales = {}};
}

EmitterPreset ShotTrailPreset(const Effects& effects) {
    // Still particles left where the shot passed: a smoke line that yellows, reddens and greys.
    return {.image = effects.explodeParticleImage,
            .life = 3.7f,
            .size = 2,
            .frequency = 200,
            .direction = Point3{},
            .colours = {{0, 200, 200, 0, 255},
                        {0.2f, 200, 0, 0, 200},
                        {0.4f, 250, 250, 250, 150},
                        {1, 200, 200, 200, 100},
                        {1.7f, 150, 150, 150, 30},
                        {3.7f, 100, 100, 100, 0}},
            .scales = {{0, 1}, {0.4f, 2}, {3.7f, 3}}};
}

// A shot trail in miniature: it starts with the same yellow and red but is over in 0.3 instead of
// 3.7, so its keys are packed closer together.
EmitterPreset PelletTrailPreset(const Effects& effects) {
    return {.image = effects.particleImage,
            .life = 0.3f,
            .size = 2,
            .frequency = 200,
            .spreadHorizontal = 10,
            .spreadVertical = 30,
            .direction = Point3{},
            .colours = {{0, 200, 200, 0, 255},
                        {0.1f, 200, 0, 0, 200},
                        {0.2f, 200, 200, 200, 150},
                        {0.3f, 100, 100, 100, 0}},
            .scales = {{0, 1}, {0.2f, 2}, {0.3f, 4}}};
}

// The last colour key keeps an alpha of 50, so these particles vanish while still faintly visible;
// the other presets with colour keys fade to 0.
EmitterPreset EnemyTrailPreset(const Effects& effects) {
    return {.image = effects.particleImage,
            .life = 1,
            .size = 4,
            .frequency = 30,
            .spreadHorizontal = 20,
            .spreadVertical = 20,
            .velocityMin = 1,
            .velocityMax = 2,
            .direction = std::nullopt,
            .colours = {{0, 150, 50, 0, 255}, {0.5f, 200, 100, 0, 200}, {1, 200, 200, 200, 50}},
            .scales = {{0, 1}, {1, 2}}};
}

// Close to Fireball's colours but slower to turn to smoke: dark grey comes at 0.8 instead of 0.6,
// and the scale reaches 4 at 3 instead of 2.
EmitterPreset MineExplosionPreset(const Effects& effects) {
    return {.image = effects.explodeParticleImage,
            .life = 5,
            .size = 20,
            .frequency = 800,
            .maximum = 200,
            .spreadHorizontal = 360,
            .spreadVertical = 360,
            .velocityMin = 2,
            .velocityMax = 5,
            .direction = std::nullopt,
            .colours = {{0, 200, 0, 0, 255},
                        {0.4f, 250, 170, 0, 255},
                        {0.8f, 50, 50, 50, 250},
                        {1.5f, 200, 200, 200, 180},
                        {3, 250, 250, 250, 30},
                        {5, 250, 250, 250, 0}},
            .scales = {{0, 1}, {1.5f, 2}, {3, 4}}};
}

namespace {

// The fireball shared by the enemies' and the boss's explosions.
EmitterPreset Fireball(const Effects& effects, float frequency, int maximum, float velocityMin,
                       float velocityMax, float size) {
    // Colours, scales and life are fixed here, so changing them alters both explosions.
    return {.image = effects.explodeParticleImage,
            .life = 5,
            .size = size,
            .frequency = frequency,
            .maximum = maximum,
            .spreadHorizontal = 360,
            .spreadVertical = 360,
            .velocityMin = velocityMin,
            .velocityMax = velocityMax,
            .direction = std::nullopt,
            .colours = {{0, 200, 0, 0, 255},
                        {0.3f, 250, 170, 0, 255},
                        {0.6f, 50, 50, 50, 150},
                        {1, 200, 200, 200, 100},
                        {2, 250, 250, 250, 30},
                        {5, 250, 250, 250, 0}},
            .scales = {{0, 1}, {1, 2}, {2, 4}}};
}

} // namespace

EmitterPreset EnemyExplosionPreset(const Effects& effects) {
    // The arguments are frequency, maximum, lowest and highest velocity, then size. All are plain
    // numbers, so the compiler will not notice two that are swapped.
    return Fireball(effects, 15000, 300, 4, 8, 20);
}

EmitterPreset BossBurstPreset(const Effects& effects) {
    return Fireball(effects, 4000, 400, 10, 20, 40);
}

// The scale first drops to 0.3 and then grows to 2.5, which gives a narrow jet that opens into a
// cloud. With a life of 10, a stopped exhaust stays on the finishing list until its last particles
// are gone.
EmitterPreset ExhaustPreset(const Effects& effects) {
    return {.image = effects.explodeParticleImage,
            .life = 10,
            .size = 20,
            .frequency = 200,
            .spreadHorizontal = 90,
            .spreadVertical = 90,
            .velocityMin = 3,
            .velocityMax = 5,
            .direction = std::nullopt,
            .colours = {{0, 50, 180, 235, 255},
                        {0.3f, 235, 50, 50, 255},
                        {0.5f, 200, 200, 200, 100},
                        {5, 200, 200, 200, 30},
                        {10, 100, 100, 100, 0}},
            .scales = {{0, 1}, {0.5f, 0.3f}, {3, 1}, {5, 2}, {10, 2.5f}}};
}

// No scale keys, so the particles keep their size and only the colour fades out.
EmitterPreset CarrierTrailPreset(const Effects& effects) {
    return {.image = effects.particleImage,
            .life = 0.7f,
            .size = 40,
            .frequency = 150,
            .spreadHorizontal = 360,
            .spreadVertical = 360,
            .velocityMin = 2,
            .velocityMax = 8,
            .direction = std::nullopt,
            .colours = {{0, 200, 0, 0, 255},
                        {0.3f, 200, 200, 0, 255},
                        {0.5f, 255, 125, 0, 100},
                        {0.7f, 0, 0, 0, 0}},
            .scales = {}};
}

// Takes the ID by value, so the caller's copy is not zeroed even though the list will now delete
// the emitter.
void LetEmitterFinish(Effects& effects, uint32_t emitter) {
    if (emitter) effects.finishingEmitters.push_back(emitter);
}

void StopEmitter(Effects& effects, uint32_t emitter) {
    if (!emitter || !Get3DParticlesExists(emitter)) return;
    // A maximum of 0 ends the emission, and it also lets the sweep see the emitter as spent once
    // its living particles have died.
    Set3DParticlesMax(emitter, 0);
    LetEmitterFinish(effects, emitter);
}

void DeleteEmitterWhenSpent(uint32_t& emitter) {
    if (!emitter) return;
    // Only an emitter that exists and is still busy is kept. One that is already gone falls
    // through, so its stale ID is cleared as well.
    if (Get3DParticlesExists(emitter) && !Get3DParticlesMaxReached(emitter)) return;
    Delete3DParticles(emitter);
    emitter = 0;
}

void DeleteEmitterIfExists(uint32_t& emitter) {
    if (emitter) Delete3DParticles(emitter); // silent for an ID that is gone
    emitter = 0;
}

// Spent entries are zeroed first and erased after the loop, so the list does not change while it
// is being walked. With 9 spent, {7, 9, 12} becomes {7, 0, 12} and then {7, 12}.
void SweepSpentEmitters(Effects& effects) {
    std::vector<uint32_t>& list = effects.finishingEmitters;
    for (uint32_t& emitter : list)
        DeleteEmitterWhenSpent(emitter);
    std::erase(list, 0u);
}

// Does not wait for living particles, unlike the sweep. The clear drops the entries that the loop
// has just zeroed.
void DeleteSpentEmitters(Effects& effects) {
    for (uint32_t& emitter : effects.finishingEmitters)
        DeleteEmitterIfExists(emitter);
    effects.finishingEmitters.clear();
}

} // namespace zindral

#pragma once
// Particle effects: emitters made from presets (explosions, trails, sparks, exhausts), and the
// emitters whose owner is gone, kept until their last particle has died and then deleted.
#include <cstdint>
#include <optional>
#include <vector>

#include "PieceLayout.h"

namespace zindral {

struct ColourKey {
    float time;
    int red, green, blue, alpha;
};

struct ScaleKey {
    float time, scale;
};

struct EmitterPreset {
    uint32_t image = 0;
    float life = 3, size = 0, frequency = 10;
    int maximum = -1; // unlimited
    float spreadHorizontal = 0, spreadVertical = 0;
    float velocityMin = 1, velocityMax = 1;
    // Unset keeps the engine's default (0, 10, 0).
    std::optional<Point3> direction;
    std::vector<ColourKey> colours;
    std::vector<ScaleKey> scales;
};

uint32_t CreateEmitter(const EmitterPreset& preset, Point3 at);

// The game's emitter settings.
EmitterPreset GemSparklePreset();
EmitterPreset SparkBurstPreset();
EmitterPreset ShotTrailPreset();
EmitterPreset PelletTrailPreset();
EmitterPreset EnemyTrailPreset();
EmitterPreset MineExplosionPreset();
EmitterPreset EnemyExplosionPreset();
EmitterPreset ExhaustPreset();
EmitterPreset BossBurstPreset();
EmitterPreset CarrierTrailPreset();

// A burst with a maximum: deleted by SweepSpentEmitters once all of it has been emitted and has died.
void LetEmitterFinish(uint32_t emitter);
// An emitter whose owner is gone: it stops emitting, and goes once its particles have died.
void StopEmitter(uint32_t emitter);
void SweepSpentEmitters();
// The restart: every emitter still finishing goes at once.
void DeleteSpentEmitters();
// Deletes the emitter now when it has finished (emitted its maximum, nothing alive), and zeroes the ID.
void DeleteEmitterWhenSpent(uint32_t& emitter);
void DeleteEmitterIfExists(uint32_t& emitter);

} // namespace zindral

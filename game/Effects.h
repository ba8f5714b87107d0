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

// The particle images the presets use, and the emitters whose owner is gone, deleted once
// their last particle has died.
struct Effects {
    uint32_t particleImage = 0, explodeParticleImage = 0;
    std::vector<uint32_t> finishingEmitters;
};

void LoadParticleImages(Effects& effects);

uint32_t CreateEmitter(const EmitterPreset& preset, Point3 at);

// The game's emitter settings.
EmitterPreset GemSparklePreset(const Effects& effects);
EmitterPreset SparkBurstPreset(const Effects& effects);
EmitterPreset ShotTrailPreset(const Effects& effects);
EmitterPreset PelletTrailPreset(const Effects& effects);
EmitterPreset EnemyTrailPreset(const Effects& effects);
EmitterPreset MineExplosionPreset(const Effects& effects);
EmitterPreset EnemyExplosionPreset(const Effects& effects);
EmitterPreset ExhaustPreset(const Effects& effects);
EmitterPreset BossBurstPreset(const Effects& effects);
EmitterPreset CarrierTrailPreset(const Effects& effects);

// A burst with a maximum: deleted by SweepSpentEmitters once all of it has been emitted and has died.
void LetEmitterFinish(Effects& effects, uint32_t emitter);
// An emitter whose owner is gone: it stops emitting, and goes once its particles have died.
void StopEmitter(Effects& effects, uint32_t emitter);
void SweepSpentEmitters(Effects& effects);
// The restart: every emitter still finishing goes at once.
void DeleteSpentEmitters(Effects& effects);
// Deletes the emitter now when it has finished (emitted its maximum, nothing alive), and zeroes the ID.
void DeleteEmitterWhenSpent(uint32_t& emitter);
void DeleteEmitterIfExists(uint32_t& emitter);

} // namespace zindral

#pragma once
#include <cstdint>

namespace orbix::mediagen {

// Deterministic integer hash: the only source of randomness in the generator.
uint32_t Hash(int x, int y, uint32_t seed);
// Hash mapped to [0, 1).
float Hash01(int x, int y, uint32_t seed);

// Gradient noise in about [-1, 1] on a lattice that repeats every `period` cells,
// so a texture sampled over one period tiles seamlessly.
float PeriodicNoise(float x, float y, int period, uint32_t seed);

// Fractal sum over u, v in [0, 1): octave k has 2^k * baseCells cells per side.
// The result is roughly in [-1, 1] and tiles with period 1.
float Fbm(float u, float v, int baseCells, int octaves, uint32_t seed, float gain = 0.5f);

// Cellular (Worley) noise over u, v in [0, 1) with `cells` jittered points per side,
// tiling with period 1. Distances are in cell units.
struct CellSample {
    float f1 = 0;         // distance to the nearest point
    float f2 = 0;         // distance to the second nearest
    uint32_t id = 0;      // hash of the nearest point's cell, for per-cell colour
    float cx = 0, cy = 0; // nearest point in cell units (may lie outside 0..cells)
};
CellSample Cellular(float u, float v, int cells, uint32_t seed, float jitter = 0.8f);

// Small deterministic generator for placing shapes.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t Next();
    float Uniform(float lo = 0, float hi = 1);
    int Int(int lo, int hiInclusive);

  private:
    uint32_t state_;
};

} // namespace orbix::mediagen

#pragma once
#include <cstdint>
#include <vector>

namespace orbix::mediagen {

constexpr int kSampleRate = 44100;

// Oscillators over a phase in cycles (any real number).
float SineWave(float phase);
float SquareWave(float phase, float duty = 0.5f);
float SawWave(float phase);
float TriangleWave(float phase);

// White noise from a fixed seed, so every run gives the same samples.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed | 1u) {}
    float Next();

  private:
    uint32_t state_;
};

// One-pole low-pass; `cutoff` in Hz may change every sample.
class LowPass {
  public:
    float Process(float in, float cutoff);

  private:
    float state_ = 0;
};

// Attack/decay envelope: linear rise over `attack` seconds, exponential fall with time
// constant `decay` seconds.
float Envelope(float t, float attack, float decay);
// Note number (69 = A 440 Hz) to frequency.
float NoteFrequency(float note);

// Scales to a peak of `peak` and converts to 16-bit samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, float peak = 0.9f);

} // namespace orbix::mediagen

/*
 * Makes raw sound from phases, noise, a filter and an envelope, then packs it into 16-bit samples.
 * The oscillators and the envelope keep no state, while NoiseSource and LowPass carry theirs from
 * sample to sample, so each voice needs its own.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace orbix::mediagen {

namespace {
constexpr float kTau = 6.2831853f;
float Wrap01(float phase) {
    return phase - std::floor(phase);
}
} // namespace

float SineWave(float phase) {
    return std::sin(kTau * Wrap01(phase));
}
float SquareWave(float phase, float duty) {
    return Wrap01(phase) < duty ? 1.0f : -1.0f;
}
float SawWave(float phase) {
    return 2 * Wrap01(phase) - 1;
}
float TriangleWave(float phase) {
    return 1 - 4 * std::abs(Wrap01(phase) - 0.5f);
}

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, and maps them to -1 up to just under 1.
    return (state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float LowPass::Process(float in, float cutoff) {
    float a = 1 - std::exp(-kTau * std::clamp(cutoff, 10.0f, 20000.0f) / kSampleRate);
    state_ += a * (in - state_);
    return state_;
}

float Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float NoteFrequency(float note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, float peak) {
    // The small floor keeps the division below defined for silent or empty input.
    float maxAbs = 1e-6f;
    for (float s : samples)
        maxAbs = std::max(maxAbs, std::abs(s));
    float gain = peak / maxAbs;
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767));
    return out;
}

} // namespace orbix::mediagen

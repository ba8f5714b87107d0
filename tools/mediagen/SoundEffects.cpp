#include "SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace orbix::mediagen {

namespace {
// Exponential glide from f0 to f1 over `length` seconds, then holding f1.
float Glide(float f0, float f1, float t, float length) {
    return f0 * std::pow(f1 / f0, std::min(t / length, 1.0f));
}

// Calls voice(t, dt) for every sample of `seconds` and collects the results.
template <class Voice> std::vector<float> Render(float seconds, Voice voice) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    const float dt = 1.0f / kSampleRate;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = voice(i * dt, dt);
    // A short fade at the end so the last sample meets silence without a click.
    size_t fade = std::min<size_t>(out.size(), 441);
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

// A struck bell-like tone: a few inharmonic partials decaying at different rates.
float Bell(float t, float f, float decay) {
    return SineWave(f * t) * Envelope(t, 0.002f, decay) +
           0.5f * SineWave(2.76f * f * t) * Envelope(t, 0.002f, decay * 0.4f) +
           0.25f * SineWave(5.4f * f * t) * Envelope(t, 0.002f, decay * 0.2f);
}

// Noise through a falling low-pass: the body of every explosion.
std::vector<float> Explosion(float seconds, float cutoffStart, float cutoffEnd, float thumpHz,
                             uint32_t seed) {
    NoiseSource noise(seed);
    LowPass lp1, lp2;
    float thumpPhase = 0;
    return Render(seconds, [=](float t, float dt) mutable {
        float cutoff = Glide(cutoffStart, cutoffEnd, t, seconds);
        float rumble =
            lp2.Process(lp1.Process(noise.Next(), cutoff), cutoff) * Envelope(t, 0.005f, seconds * 0.3f);
        thumpPhase += Glide(thumpHz, thumpHz * 0.4f, t, 0.5f) * dt;
        float thump = SineWave(thumpPhase) * Envelope(t, 0.003f, 0.25f);
        return 2.5f * rumble + 0.9f * thump;
    });
}

// A zap that glides in pitch; `buzz` mixes a square into the saw.
std::vector<float> Laser(float seconds, float f0, float f1, float buzz, float vibrato) {
    float phase = 0;
    return Render(seconds, [=](float t, float dt) mutable {
        phase += Glide(f0, f1, t, seconds) * (1 + vibrato * SineWave(30 * t)) * dt;
        float tone = (1 - buzz) * SawWave(phase) + buzz * SquareWave(phase, 0.3f);
        return tone * Envelope(t, 0.003f, seconds * 0.35f);
    });
}

// Notes played one after another, each ringing on (a chime or arpeggio).
std::vector<float> Arpeggio(const std::vector<float>& notes, float step, float ring, float seconds,
                            float shimmer) {
    return Render(seconds, [=](float t, float) {
        float sum = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            float local = t - i * step;
            if (local < 0) break;
            float f = NoteFrequency(notes[i]);
            sum += Bell(local, f, ring) +
                   shimmer * TriangleWave(f * 2 * local) * Envelope(local, 0.005f, ring * 0.5f);
        }
        return sum;
    });
}

// A rising or falling sweep with a detuned twin for a chorused shimmer.
std::vector<float> Sweep(float seconds, float f0, float f1, float roughness, uint32_t seed) {
    NoiseSource noise(seed);
    float a = 0, b = 0;
    return Render(seconds, [=](float t, float dt) mutable {
        float f = Glide(f0, f1, t, seconds);
        a += f * dt;
        b += f * 1.012f * dt;
        float env = Envelope(t, seconds * 0.1f, seconds * 0.45f);
        return (TriangleWave(a) + TriangleWave(b) + roughness * noise.Next() * SquareWave(a * 0.25f)) * env;
    });
}

std::vector<float> HitPipe() {
    // Metal scraping: noise through a swept resonance, chattering in amplitude.
    NoiseSource noise(501);
    LowPass lp;
    float ring = 0;
    return Render(0.55f, [=](float t, float dt) mutable {
        float grind = lp.Process(noise.Next(), 2500) * (0.6f + 0.4f * SquareWave(t * 37));
        ring += Glide(1900, 1400, t, 0.55f) * dt;
        float squeal = 0.25f * SineWave(ring) * (0.5f + 0.5f * SineWave(t * 11));
        return (grind * 2 + squeal) * Envelope(t, 0.004f, 0.22f);
    });
}

std::vector<float> WeaponPickup() {
    // Two mechanical clacks, then a rising tone.
    NoiseSource noise(502);
    float phase = 0;
    return Render(0.6f, [=](float t, float dt) mutable {
        float clack = noise.Next() * (Envelope(t, 0.001f, 0.012f) + Envelope(t - 0.09f, 0.001f, 0.012f));
        float local = t - 0.16f;
        float tone = 0;
        if (local > 0) {
            phase += Glide(330, 990, local, 0.3f) * dt;
            tone = SquareWave(phase, 0.25f) * 0.35f * Envelope(local, 0.01f, 0.2f);
        }
        return clack + tone;
    });
}

std::vector<float> ShieldHit() {
    NoiseSource noise(503);
    return Render(0.35f, [=](float t, float) mutable {
        return Bell(t, 1450, 0.12f) * 0.7f + noise.Next() * Envelope(t, 0.001f, 0.03f) * 0.6f;
    });
}

std::vector<float> BossHit() {
    NoiseSource noise(504);
    LowPass lp;
    return Render(0.4f, [=](float t, float) mutable {
        float clang = Bell(t, 240, 0.15f) + 0.6f * Bell(t, 377, 0.1f);
        return clang + 1.5f * lp.Process(noise.Next(), 900) * Envelope(t, 0.001f, 0.05f);
    });
}

std::vector<float> FireDisruptor() {
    // A charge-up whine, then a heavy discharge.
    std::vector<float> charge = Sweep(0.35f, 200, 1600, 0.2f, 505);
    std::vector<float> blast = Explosion(0.7f, 6000, 200, 90, 506);
    // The blast starts just before the whine ends, so the two overlap.
    size_t at = charge.size() - 2000;
    std::vector<float> out(at + blast.size(), 0.0f);
    for (size_t i = 0; i < charge.size(); ++i)
        out[i] += 0.5f * charge[i];
    for (size_t i = 0; i < blast.size(); ++i)
        out[at + i] += blast[i];
    return out;
}

std::vector<float> BossShieldDown() {
    // A long crackling fall.
    NoiseSource noise(507);
    float phase = 0;
    return Render(1.3f, [=](float t, float dt) mutable {
        phase += Glide(1200, 60, t, 1.3f) * dt;
        float crackle = noise.Next() > 0.93f ? noise.Next() : 0.0f;
        return (SawWave(phase) * 0.6f + crackle * 1.2f) * Envelope(t, 0.01f, 0.5f);
    });
}

std::vector<float> BossDropPickup() {
    // A swelling major chord.
    const float chord[] = {57, 61, 64, 69};
    return Render(0.9f, [=](float t, float) {
        float sum = 0;
        for (float n : chord)
            sum += SawWave(NoteFrequency(n) * t) * 0.25f + SineWave(NoteFrequency(n + 12) * t) * 0.3f;
        return sum * Envelope(t, 0.25f, 0.3f);
    });
}
} // namespace

std::vector<SoundEffect> SoundEffects() {
    return {
        {"hit-pipe-sound.wav", HitPipe},
        {"coin-pickup-sound.wav",
         [] {
             return Arpeggio({83, 88}, 0.07f, 0.18f, 0.45f, 0.3f);
         }},
        {"shot-fire-sound.wav", [] { return Laser(0.22f, 1800, 260, 0.2f, 0.0f); }},
        {"enemy-explode-sound.wav", [] { return Explosion(0.9f, 5000, 300, 110, 511); }},
        {"enemy-shot-sound.wav", [] { return Laser(0.28f, 900, 180, 0.6f, 0.08f); }},
        {"heart-pickup-sound.wav",
         [] {
             return Arpeggio({72, 76, 79, 84}, 0.07f, 0.25f, 0.6f, 0.6f);
         }},
        {"player-explode-sound.wav", [] { return Explosion(1.9f, 3000, 80, 60, 512); }},
        {"shield-pickup-sound.wav", [] { return Sweep(0.6f, 300, 1250, 0.0f, 513); }},
        {"shield-down-sound.wav", [] { return Sweep(0.6f, 1000, 140, 0.5f, 514); }},
        {"weapon-pickup-sound.wav", WeaponPickup},
        {"gem-pickup-sound.wav",
         [] {
             return Arpeggio({88, 91, 95, 100, 103}, 0.05f, 0.3f, 0.65f, 0.2f);
         }},
        {"pause-sound.wav",
         [] {
             return Arpeggio({76, 71}, 0.06f, 0.05f, 0.18f, 0.0f);
         }},
        {"shield-hit-sound.wav", ShieldHit},
        {"boss-shoot-sound.wav", [] { return Laser(0.6f, 420, 55, 0.7f, 0.05f); }},
        {"boss-drop-pickup-sound.wav", BossDropPickup},
        {"fire-disruptor-sound.wav", FireDisruptor},
        {"boss-shield-down-sound.wav", BossShieldDown},
        {"boss-hit-sound.wav", BossHit},
    };
}

} // namespace orbix::mediagen

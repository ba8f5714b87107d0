/*
 * Renders a SongPlan into a stereo loop by adding synthesised notes to circular buffers.
 * RenderSong walks the bars and their sixteen steps; each hit calls an instrument function, which
 * hands a per-sample voice to Play. The lead has its own buffer so that the echo touches nothing
 * else, and both buffers are then summed and scaled to a fixed peak. Snare and hat draw from one
 * noise source, so adding or moving a hit changes the noise of later ones.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Synth.h"

namespace orbix::mediagen {

namespace {
// Circular stereo buffer: writes past the end land at the start.
class LoopBuffer {
  public:
    explicit LoopBuffer(size_t length) : left_(length), right_(length) {}
    void Add(size_t at, float sample, float pan) {
        // The buffer must not be empty, which also rules out calling Add after Take has moved the
        // vectors out.
        size_t i = at % left_.size();
        // Pan runs from -1 (left) to 1 (right). The hat's 0.3 gives gains of 0.35 and 0.65.
        left_[i] += sample * (1 - pan) * 0.5f;
        right_[i] += sample * (1 + pan) * 0.5f;
    }
    StereoTrack Take() { return {std::move(left_), std::move(right_)}; }
    std::vector<float>& Left() { return left_; }
    std::vector<float>& Right() { return right_; }

  private:
    std::vector<float> left_, right_;
};

// Renders a voice of `seconds` starting at sample `start`.
template <class Voice> void Play(LoopBuffer& out, size_t start, float seconds, float pan, Voice voice) {
    const float dt = 1.0f / kSampleRate;
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    // Voices are called once per sample in time order, so they may keep a phase or filter state
    // between calls.
    for (size_t i = 0; i < n; ++i)
        out.Add(start + i, voice(i * dt, dt), pan);
}

void Kick(LoopBuffer& out, size_t at) {
    float phase = 0;
    Play(out, at, 0.35f, 0, [&](float t, float dt) {
        // The pitch falls from 155 Hz towards 45 Hz. Summing the phase step by step keeps the wave
        // continuous while the frequency changes.
        phase += (45 + 110 * std::exp(-t * 35)) * dt;
        return 0.9f * SineWave(phase) * Envelope(t, 0.001f, 0.12f);
    });
}

void Snare(LoopBuffer& out, size_t at, NoiseSource& noise) {
    LowPass lp;
    Play(out, at, 0.25f, -0.1f, [&](float t, float) {
        return 0.45f * lp.Process(noise.Next(), 7000) * Envelope(t, 0.001f, 0.07f) +
               0.3f * SineWave(190 * t) * Envelope(t, 0.001f, 0.04f);
    });
}

void Hat(LoopBuffer& out, size_t at, NoiseSource& noise, bool open) {
    LowPass lp;
    Play(out, at, open ? 0.25f : 0.06f, 0.3f, [&](float t, float) {
        float n = noise.Next();
        // Noise minus its low-passed copy leaves the high frequencies.
        return 0.18f * (n - lp.Process(n, 6000)) * Envelope(t, 0.001f, open ? 0.08f : 0.015f);
    });
}

void Bass(LoopBuffer& out, size_t at, float seconds, int note, float cutoff) {
    LowPass lp1, lp2;
    float f = NoteFrequency(static_cast<float>(note));
    Play(out, at, seconds, 0, [&](float t, float) {
        // The filter starts at twice the cutoff and falls towards 0.4 of it: 900 gives 1800 Hz
        // sinking towards 360 Hz.
        float c = cutoff * (0.4f + 1.6f * std::exp(-t * 12));
        // The second factor fades the last sixtieth of a second to zero, so the cut-off note does
        // not click.
        float env = Envelope(t, 0.004f, 0.5f) * std::min(1.0f, (seconds - t) * 60);
        return 0.35f * lp2.Process(lp1.Process(SawWave(f * t) + 0.5f * SquareWave(f * 0.5f * t), c), c) * env;
    });
}

void Pad(LoopBuffer& out, size_t at, float seconds, const Chord& chord) {
    for (size_t k = 0; k < chord.intervals.size(); ++k) {
        float f = NoteFrequency(static_cast<float>(chord.root + 12 + chord.intervals[k]));
        // Two copies, detuned by 0.4% down and up and panned to opposite sides, widen the sound.
        for (int side = -1; side <= 1; side += 2) {
            LowPass lp;
            float detune = 1 + side * 0.004f;
            Play(out, at, seconds + 0.3f, side * 0.6f, [&](float t, float) {
                // The pad rings 0.3 s beyond its bar while fading, so it overlaps the attack of
                // the next chord.
                float env = std::min(1.0f, t / 0.08f) * std::clamp((seconds + 0.3f - t) / 0.3f, 0.0f, 1.0f);
                return 0.05f * lp.Process(SawWave(f * detune * t), 1800) * env;
            });
        }
    }
}

void Pluck(LoopBuffer& out, size_t at, int note, float pan) {
    float f = NoteFrequency(static_cast<float>(note));
    LowPass lp;
    Play(out, at, 0.4f, pan, [&](float t, float) {
        return 0.12f * lp.Process(SquareWave(f * t, 0.3f), 800 + 5000 * std::exp(-t * 20)) *
               Envelope(t, 0.002f, 0.12f);
    });
}

void Lead(LoopBuffer& out, size_t at, float seconds, int note, float cutoff) {
    float f = NoteFrequency(static_cast<float>(note));
    LowPass lp;
    float phase = 0;
    Play(out, at, seconds + 0.05f, -0.2f, [&](float t, float dt) {
        // Vibrato of 0.6% at 5.5 Hz grows in over the first quarter second, so short notes stay
        // nearly straight.
        phase += f * (1 + 0.006f * SineWave(5.5f * t) * std::min(1.0f, t * 4)) * dt;
        float env = std::min(1.0f, t / 0.01f) * std::clamp((seconds + 0.05f - t) / 0.05f, 0.0f, 1.0f);
        return 0.13f * lp.Process(SquareWave(phase, 0.25f) + 0.5f * SawWave(phase * 1.003f), cutoff) * env;
    });
}

// A two-bar phrase of (step, length, note) drawn from the scale by a random walk that
// lands on chord tones on the beats.
struct LeadNote {
    int step, length, note;
};
// Draws a varying number of values from rng, so the phrases must be composed in a fixed order to
// stay the same.
std::vector<LeadNote> ComposePhrase(const SongPlan& plan, Rng& rng, int firstBar) {
    std::vector<LeadNote> notes;
    int index = static_cast<int>(plan.scale.size()) / 2;
    // The loop has no increment: a note advances step by its own length, a rest by 1.
    for (int step = 0; step < 32;) {
        bool beat = step % 4 == 0;
        float chance = beat ? 0.85f : plan.leadDensity;
        if (rng.Uniform() < chance) {
            index = std::clamp(index + rng.Int(-2, 2), 0, static_cast<int>(plan.scale.size()) - 1);
            const Chord& chord = plan.progression[(firstBar + step / 16) % plan.progression.size()];
            if (beat) {
                // Nudge to the nearest chord tone on the beat.
                for (int d = 0; d < 3; ++d) {
                    // Gives the semitones above the chord root within 0 to 11, also for notes
                    // below the root: 52 over 57 is -5, which becomes 7.
                    int pc = ((plan.scale[index] - chord.root) % 12 + 12) % 12;
                    if (std::find(chord.intervals.begin(), chord.intervals.end(), pc) !=
                        chord.intervals.end())
                        break;
                    // The search only climbs, by at most three scale notes, and stays on the top
                    // note once there.
                    index = std::min(index + 1, static_cast<int>(plan.scale.size()) - 1);
                }
            }
            int length = beat ? rng.Int(2, 4) : rng.Int(1, 2);
            // Notes are trimmed to the phrase: length 4 at step 30 becomes 2.
            notes.push_back({step, std::min(length, 32 - step), plan.scale[index]});
            step += length;
        } else {
            step += 1;
        }
    }
    return notes;
}

// A feedback echo on the lead, applied around the loop so it wraps too.
void Echo(std::vector<float>& samples, size_t delay, float feedback) {
    // Reading samples already processed makes each echo feed the next, at 0.3, 0.09 and so on. The
    // first pass starts from a tail without echoes; the second carries the tail's echoes into the
    // start. The delay must not exceed the buffer length.
    std::vector<float> dry = samples;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = dry[i] + feedback * samples[(i + samples.size() - delay) % samples.size()];
}
} // namespace

// The plan needs at least one bar, one chord and one scale note, and patterns of at least 16
// characters, since they are indexed directly.
StereoTrack RenderSong(const SongPlan& plan) {
    const double stepSeconds = 60.0 / plan.bpm / 4;
    // A step is cut to whole samples and everything is placed in multiples of it, so the bars fill
    // the loop exactly.
    const size_t stepSamples = static_cast<size_t>(stepSeconds * kSampleRate);
    const size_t length = stepSamples * 16 * plan.bars;
    LoopBuffer mix(length), lead(length);
    NoiseSource noise(plan.seed);
    Rng rng(plan.seed);

    // Two phrases, played A A B A over every eight bars.
    std::vector<LeadNote> phraseA = ComposePhrase(plan, rng, 0);
    std::vector<LeadNote> phraseB = ComposePhrase(plan, rng, 2);

    for (int bar = 0; bar < plan.bars; ++bar) {
        const Chord& chord = plan.progression[bar % plan.progression.size()];
        size_t barStart = static_cast<size_t>(bar) * 16 * stepSamples;
        // The intro also drops the snare; kick, hat and bass play from bar 0.
        bool full = bar >= plan.introBars;
        for (int s = 0; s < 16; ++s) {
            size_t at = barStart + s * stepSamples;
            if (plan.kick[s] == 'x') Kick(mix, at);
            if (plan.snare[s] == 'x' && full) Snare(mix, at, noise);
            if (plan.hat[s] != '.') Hat(mix, at, noise, plan.hat[s] == 'o');
            char b = plan.bass[s];
            if (b != '.') {
                // For root 57, 'x' plays 45, 'f' plays 52 and 'o' plays 57.
                int note = chord.root - 12 + (b == 'o' ? 12 : b == 'f' ? 7 : 0);
                Bass(mix, at, static_cast<float>(stepSeconds * 0.95), note, plan.bassCutoff);
            }
            if (full && plan.chordsAsArpeggio && s % 2 == 0) {
                // Every second step takes the next chord tone. Three tones give 0, 1, 2, 0 in the
                // first half bar, and the second half continues an octave higher.
                int tone = chord.intervals[(s / 2) % chord.intervals.size()];
                Pluck(mix, at, chord.root + 12 + tone + (s >= 8 ? 12 : 0), (s % 4 == 0) ? 0.5f : -0.5f);
            }
        }
        if (full && !plan.chordsAsArpeggio) Pad(mix, barStart, static_cast<float>(stepSeconds * 16), chord);
        if (full && bar % 2 == 0) {
            // The phrase follows the absolute bar number, so with a four-bar intro the first one
            // heard is B.
            int phrase = (bar / 2) % 4;
            const auto& notes = phrase == 2 ? phraseB : phraseA;
            for (const LeadNote& n : notes)
                Lead(lead, barStart + n.step * stepSamples, static_cast<float>(n.length * stepSeconds * 0.9),
                     n.note, plan.leadCutoff);
        }
    }
    Echo(lead.Left(), stepSamples * 3, 0.3f);
    Echo(lead.Right(), stepSamples * 3, 0.3f);
    StereoTrack out = mix.Take();
    StereoTrack leadTrack = lead.Take();
    // The tiny floor avoids a division by zero when the mix is silent.
    float peak = 1e-6f;
    for (size_t i = 0; i < length; ++i) {
        out.left[i] += leadTrack.left[i];
        out.right[i] += leadTrack.right[i];
        peak = std::max({peak, std::abs(out.left[i]), std::abs(out.right[i])});
    }
    for (size_t i = 0; i < length; ++i) {
        // One gain for both channels puts the loudest sample at 0.85 and keeps the stereo balance.
        out.left[i] *= 0.85f / peak;
        out.right[i] *= 0.85f / peak;
    }
    return out;
}

} // namespace orbix::mediagen

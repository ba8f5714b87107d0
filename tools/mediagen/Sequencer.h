#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orbix::mediagen {

// A chord for one bar: root as a note number and intervals above it.
struct Chord {
    int root = 57;
    std::vector<int> intervals{0, 3, 7};
};

// A looping song in 4/4 with 16 steps per bar. Patterns are 16 characters, one per
// step: 'x' plays, '.' rests ('o' is an open hat). Voices can be muted by bar.
struct SongPlan {
    float bpm = 120;
    int bars = 32;
    std::vector<Chord> progression; // cycled, one chord per bar
    std::string kick, snare, hat;
    std::string bass;              // 'x' root, 'o' octave up, 'f' fifth, '.' rest
    std::vector<int> scale;        // lead notes (note numbers)
    float leadDensity = 0.5f;      // chance of a note on an off-beat step
    bool chordsAsArpeggio = false; // plucked arpeggio instead of a sustained pad
    float bassCutoff = 900;
    float leadCutoff = 4000;
    int introBars = 4; // bars without lead and chords at the start
    uint32_t seed = 1;
};

struct StereoTrack {
    std::vector<float> left, right;
};

// Renders the whole song; notes ringing past the end wrap to the start, so the track
// loops without a seam.
StereoTrack RenderSong(const SongPlan& plan);

} // namespace orbix::mediagen

/*
 * Describes three looping songs as SongPlan data and pairs each with its output file name. Every
 * theme function starts from the SongPlan defaults and overrides what differs, so a field left
 * unset keeps the value from the struct. The plans hold no audio; RenderSong turns them into
 * samples.
 */
#include "Songs.h"

namespace orbix::mediagen {

namespace {
// Notes come out in ascending order because the steps ascend within one octave, so the lead's walk
// over indices moves to neighbouring pitches. The closing root is not included: two pentatonic
// octaves from 72 end at 93.
std::vector<int> Scale(int root, const std::vector<int>& steps, int octaves) {
    std::vector<int> notes;
    for (int o = 0; o < octaves; ++o)
        for (int s : steps)
            notes.push_back(root + 12 * o + s);
    return notes;
}

const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMajorPentatonic{0, 2, 4, 7, 9};
const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};

SongPlan MainTheme() {
    SongPlan p;
    p.bpm = 128;
    // With four chords, the last bar falls on the second one before the loop returns to the first.
    p.bars = 34; // 63.75 s
    // A minor: i - VI - III - VII.
    p.progression = {{57, {0, 3, 7}}, {53, {0, 4, 7}}, {60, {0, 4, 7}}, {55, {0, 4, 7}}};
    p.kick = "x...x...x...x...";
    p.snare = "....x.......x...";
    p.hat = "x.x.x.x.x.x.x.xo";
    p.bass = "x.xox.xox.xox.xf";
    p.scale = Scale(69, kMinor, 2);
    p.leadDensity = 0.45f;
    p.seed = 1001;
    return p;
}

SongPlan BonusTheme() {
    SongPlan p;
    p.bpm = 140;
    p.bars = 36; // 61.7 s
    // C major: I - V - vi - IV, with plucked arpeggios.
    p.progression = {{60, {0, 4, 7}}, {55, {0, 4, 7}}, {57, {0, 3, 7}}, {53, {0, 4, 7}}};
    p.kick = "x.....x...x.....";
    p.snare = "....x.......x...";
    p.hat = "..x...x...x...x.";
    p.bass = "x...o...x.f.o...";
    p.scale = Scale(72, kMajorPentatonic, 2);
    p.leadDensity = 0.6f;
    p.chordsAsArpeggio = true;
    p.leadCutoff = 6000;
    p.bassCutoff = 1200;
    p.introBars = 2;
    p.seed = 2002;
    return p;
}

SongPlan BossTheme() {
    SongPlan p;
    p.bpm = 100;
    p.bars = 26; // 62.4 s
    // E phrygian: i - bII - i - a diminished chord on D#.
    p.progression = {{52, {0, 3, 7}}, {53, {0, 4, 7}}, {52, {0, 3, 7}}, {51, {0, 3, 6}}};
    p.kick = "x..x..x.x..x..x.";
    p.snare = "....x.......x..x";
    p.hat = "xxx.xxx.xxx.xxxo";
    p.bass = "xxxxxxxfxxxxxxxo";
    p.scale = Scale(64, kPhrygian, 2);
    p.leadDensity = 0.25f;
    p.leadCutoff = 2500;
    // Bass notes open at 1200 Hz, twice this value, and darken from there.
    p.bassCutoff = 600;
    p.seed = 3003;
    return p;
}
} // namespace

std::vector<SongFile> Songs() {
    return {
        {"zindral-music1.ogg", MainTheme()},
        {"bonus-round-music.ogg", BonusTheme()},
        {"zindral-boss-music.ogg", BossTheme()},
    };
}

} // namespace orbix::mediagen

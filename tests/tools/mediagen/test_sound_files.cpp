// Sound effects (WAV) and music (Ogg Vorbis) as the audio loaders will read them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "MediaReader.h"

namespace {

// Reads up to four bytes, lowest first: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The range
// is not checked, so the caller must know that at + bytes lies within b.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// ok turns true only when a data chunk has been read after a consistent format chunk. Samples of a
// stereo file are interleaved.
struct Wav {
    bool ok = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks as the engine's reader does.
Wav ParseWav(const std::vector<uint8_t>& b) {
    Wav w;
    // The length test comes first because the comparisons read the first 12 bytes.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return w;
    // The size in the header counts everything after its own first 8 bytes, so a file cut short or
    // with bytes added is rejected.
    if (Le(b, 4, 4) != b.size() - 8) return w;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Le(b, at + 4, 4);
        // A chunk that claims more bytes than are left ends the walk before any of them are read.
        if (at + 8 + size > b.size()) return w;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            w.format = static_cast<uint16_t>(Le(b, at + 8, 2));
            w.channels = static_cast<uint16_t>(Le(b, at + 10, 2));
            w.rate = Le(b, at + 12, 4);
            uint32_t byteRate = Le(b, at + 16, 4);
            uint16_t align = static_cast<uint16_t>(Le(b, at + 20, 2));
            w.bits = static_cast<uint16_t>(Le(b, at + 22, 2));
            // The two derived fields must agree with the basic ones: 16-bit mono at 44100 Hz has
            // an align of 2 and a byte rate of 88200, stereo has 4 and 176400.
            if (align != w.channels * w.bits / 8 || byteRate != w.rate * align) return w;
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat) {
            for (uint32_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
            w.ok = true;
        }
        at += 8 + size;
    }
    return w;
}

const char* const kEffects[] = {
    "hit-pipe-sound.wav",       "coin-pickup-sound.wav",      "shot-fire-sound.wav",
    "enemy-explode-sound.wav",  "enemy-shot-sound.wav",       "heart-pickup-sound.wav",
    "player-explode-sound.wav", "shield-pickup-sound.wav",    "shield-down-sound.wav",
    "weapon-pickup-sound.wav",  "gem-pickup-sound.wav",       "pause-sound.wav",
    "shield-hit-sound.wav",     "boss-shoot-sound.wav",       "boss-drop-pickup-sound.wav",
    "fire-disruptor-sound.wav", "boss-shield-down-sound.wav", "boss-hit-sound.wav",
};

class SoundEffectFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundEffectFiles, ShortLoudPcmAt44100) {
    Wav w = ParseWav(mediatest::ReadFileBytes(mediatest::MediaPath(std::string("sounds/") + GetParam())));
    ASSERT_TRUE(w.ok) << GetParam();
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100u);
    ASSERT_TRUE(w.channels == 1 || w.channels == 2);
    // samples counts both channels, so 44100 stereo values last half a second. The assertion above
    // rules out dividing by zero channels.
    double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 2.5) << "effects are short";
    // Samples are widened to int before abs, since 32768, the magnitude of the lowest sample, does
    // not fit in 16 bits.
    int peak = 0;
    for (int16_t s : w.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000) << "audible";
    // Ends in silence, so no click when it stops.
    EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 200);
}

INSTANTIATE_TEST_SUITE_P(All, SoundEffectFiles, ::testing::ValuesIn(kEffects));

// Whole sample arrays are compared, so a copy under another name makes the set smaller than the
// list. Two files rejected before their data chunk would both be empty and count as equal.
TEST(SoundEffects, AreAllDifferent) {
    std::set<std::vector<int16_t>> seen;
    for (const char* name : kEffects)
        seen.insert(
            ParseWav(mediatest::ReadFileBytes(mediatest::MediaPath(std::string("sounds/") + name))).samples);
    EXPECT_EQ(seen.size(), std::size(kEffects));
}

TEST(SoundEffects, ExplosionsAreDeeperThanTheCoinChime) {
    // Share of the signal below about 250 Hz, through a one-pole low-pass.
    auto lowShare = [](const char* name) {
        Wav w = ParseWav(mediatest::ReadFileBytes(mediatest::MediaPath(std::string("sounds/") + name)));
        // About 0.035: at each sample the filter moves 3.5% of the way towards the input, so slow
        // swings pass and fast ones mostly cancel out.
        const double a = 1 - std::exp(-2 * 3.14159265 * 250 / 44100);
        double state = 0, low = 0, all = 0;
        for (int16_t s : w.samples) {
            state += a * (s - state);
            low += state * state;
            all += static_cast<double>(s) * s;
        }
        // A ratio of energies, so loudness does not matter. The floor of 1 gives a silent or
        // unreadable file a share of 0 instead of a division by zero.
        return low / std::max(all, 1.0);
    };
    EXPECT_GT(lowShare("player-explode-sound.wav"), 4 * lowShare("coin-pickup-sound.wav"));
    EXPECT_GT(lowShare("enemy-explode-sound.wav"), 4 * lowShare("coin-pickup-sound.wav"));
}

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    double seconds = 0;
    std::vector<int16_t> pcm; // interleaved
};

Decoded DecodeOgg(const std::string& path) {
    Decoded d;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return d;
    // The info belongs to the open file, so its values are copied out before ov_clear.
    vorbis_info* info = ov_info(&file, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    d.seconds = ov_time_total(&file, -1);
    char buffer[8192];
    int section = 0;
    long got;
    // The arguments ask for little-endian, 2-byte, signed samples. The result is a number of
    // bytes, hence got / 2 values.
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const int16_t* s = reinterpret_cast<const int16_t*>(buffer);
        d.pcm.insert(d.pcm.end(), s, s + got / 2);
    }
    // ov_read returns 0 at the end of the stream and a negative value on an error, so ok means the
    // file decoded to its end.
    d.ok = got == 0;
    ov_clear(&file);
    return d;
}

// from and count are in single values, not stereo pairs. The result is scaled so that full level
// is 1. The sum stops at the end of pcm but is still divided by count, so a window running past
// the end reads quieter.
double Rms(const std::vector<int16_t>& pcm, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < pcm.size(); ++i)
        sum += static_cast<double>(pcm[i]) * pcm[i];
    return std::sqrt(sum / std::max<size_t>(count, 1)) / 32768.0;
}

class MusicFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicFiles, StereoVorbisOfAtLeastOneMinuteThatLoopsWithoutAGap) {
    Decoded d = DecodeOgg(mediatest::MediaPath(std::string("sounds/") + GetParam()));
    ASSERT_TRUE(d.ok) << GetParam();
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_GE(d.seconds, 60.0);
    // Counted from the samples really decoded, as a second check on the length the stream states.
    double decodedSeconds = static_cast<double>(d.pcm.size()) / 2 / 44100;
    EXPECT_GE(decodedSeconds, 60.0);
    // Music at both ends: no silence where the loop joins.
    size_t quarter = 44100 / 4 * 2;
    // A quarter of a second is 22050 values in stereo; the same window is measured at the start
    // and at the end.
    EXPECT_GT(Rms(d.pcm, 0, quarter), 0.02);
    EXPECT_GT(Rms(d.pcm, d.pcm.size() - quarter, quarter), 0.02);
    // And something is playing all along: every two-second window carries sound.
    for (size_t at = 0; at + 88200 * 2 <= d.pcm.size(); at += 88200 * 2)
        ASSERT_GT(Rms(d.pcm, at, 88200 * 2), 0.02) << "silent near " << at / 88200 << " s";
}

INSTANTIATE_TEST_SUITE_P(All, MusicFiles,
                         ::testing::Values("zindral-music1.ogg", "bonus-round-music.ogg",
                                           "zindral-boss-music.ogg"));

} // namespace

#pragma once
// Shared pieces of the audio tests: generated PCM, WAV and OGG files in a temporary folder,
// an offline audio engine whose clock is the number of mixed frames, and measurements
// of the mixed output.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "OggEncoder.h"
#include "audio/WavFile.h"
#include "platform/linux/audio/PcmSamples.h"

namespace orbix::test {

// Interleaved 16-bit samples of a sine, every channel the same.
std::vector<int16_t> Sine(double frequency, double seconds, int rate, double amplitude, int channels = 1);
// A sine whose frequency changes at each boundary: segments[i] = {until seconds, frequency}.
struct Segment {
    double until;
    double frequency;
};
std::vector<int16_t> SegmentedSine(const std::vector<Segment>& segments, int rate, double amplitude,
                                   int channels = 1);

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int channels, int rate);

// Builds WAV files chunk by chunk, so a test can misplace, resize or drop any of them.
struct WavBuilder {
    std::vector<uint8_t> bytes;
    WavBuilder& Tag(const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    WavBuilder& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    WavBuilder& U16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    WavBuilder& Raw(const std::vector<uint8_t>& data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    WavBuilder& Header() { return Tag("RIFF").U32(0).Tag("WAVE"); }
    // A chunk of any tag and body; an odd body gets the pad byte RIFF asks for unless `pad` is false.
    WavBuilder& Chunk(const char* tag, const std::vector<uint8_t>& body, bool pad = true) {
        Tag(tag).U32(static_cast<uint32_t>(body.size())).Raw(body);
        if (pad && body.size() % 2 == 1) bytes.push_back(0);
        return *this;
    }
    WavBuilder& Fmt(uint32_t size, uint16_t tag = 1) {
        Tag("fmt ").U32(size).U16(tag).U16(1).U32(8000).U32(16000).U16(2).U16(16);
        for (uint32_t i = 16; i < size; ++i)
            bytes.push_back(0xEE);
        return *this;
    }
    WavBuilder& Data(const std::vector<uint8_t>& data, uint32_t claimed) {
        return Tag("data").U32(claimed).Raw(data);
    }
};

// Stereo output: measurements over [fromSecond, toSecond).
struct Mix {
    std::vector<float> samples; // interleaved left, right
    int Frames() const { return static_cast<int>(samples.size() / 2); }
    float Peak(int channel, double fromSecond = 0, double toSecond = 1e9) const;
    // Frames whose absolute value on either channel is above `threshold`.
    int AudibleFrames(float threshold = 0.01f) const;
    // Last audible frame + 1, in seconds.
    double AudibleUntil(float threshold = 0.01f) const;
    // Frequency from rising zero crossings of the left channel.
    double Frequency(double fromSecond, double toSecond) const;
};

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // "raw:" path of a file written into this test's folder.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
    std::string Folder() const { return folder_; }

    // Mixes `seconds` in 1/60 s frames, running the frame cycle's audio steps after each.
    Mix RunFrames(double seconds);
    // Same, calling `each(secondsSoFar)` after every frame.
    template <class Each> Mix RunFrames(double seconds, Each&& each);

    std::vector<std::string> errors;
    std::vector<std::string> messages;

  private:
    void MixOneFrame(Mix& mix);
    std::string folder_;
};

template <class Each> Mix AudioTest::RunFrames(double seconds, Each&& each) {
    Mix mix;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        MixOneFrame(mix);
        each(mix.Frames() / static_cast<double>(kOutRate));
    }
    return mix;
}

} // namespace orbix::test

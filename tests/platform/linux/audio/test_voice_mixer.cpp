// The voice layer on its own: formats, sample conversion, resampling, routing and the
// buffer queue, mixed offline.
#include <gtest/gtest.h>

#include <vector>

#include "platform/linux/audio/AudioEngine.h"
#include "platform/linux/audio/PcmSamples.h"

namespace orbix::test {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an engine of its own and
// no voices. The engine is opened offline and mixes only when a test calls Render, which is why
// the tests can count played samples exactly.
class VoiceMixerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(engine.Open(AudioOutput::Offline)); }
    // The output is interleaved stereo: frame n has its left sample at out[2 * n] and its right
    // one at out[2 * n + 1]. Successive calls continue the same stream, so voices advance by the
    // sum of the frames asked for.
    std::vector<float> Render(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        engine.Render(out.data(), frames);
        return out;
    }
    AudioEngine engine;
};

// A format is playable when CreateSourceVoice returns a voice for it, and a refused format gives a
// null pointer.
struct FormatCase {
    const char* name;
    WaveFormat format;
    bool playable;
};

WaveFormat WithTag(WaveFormat f, uint16_t tag) {
    f.formatTag = tag;
    return f;
}
// Sets the frame size apart from channels and bits, so a case can contradict them. Stereo 16-bit
// needs 2 * 2 = 4 bytes per frame, and the "block align lies" case claims 2.
WaveFormat WithBlockAlign(WaveFormat f, uint16_t align) {
    f.blockAlign = align;
    return f;
}

TEST_F(VoiceMixerTest, AcceptsOnlyFormatsItCanMix) {
    const FormatCase cases[] = {
        {"mono 8", Pcm(1, 8000, 8), true},
        {"stereo 16", Pcm(2, 48000, 16), true},
        {"24 bit", Pcm(2, 44100, 24), true},
        {"32 bit", Pcm(1, 44100, 32), true},
        {"float", WithTag(Pcm(2, 44100, 32), kWaveFormatIeeeFloat), true},
        {"16-bit float", WithTag(Pcm(1, 44100, 16), kWaveFormatIeeeFloat), false},
        {"12 bit", WithBlockAlign(Pcm(1, 44100, 12), 2), false},
        {"mu-law", WithTag(Pcm(1, 8000, 8), 7), false},
        {"extensible without its extension", WithTag(Pcm(1, 44100, 16), kWaveFormatExtensible), false},
        {"three channels", Pcm(3, 44100, 16), false},
        {"rate too low", Pcm(1, 500, 16), false},
        {"rate too high", Pcm(1, 400000, 16), false},
        {"block align lies", WithBlockAlign(Pcm(2, 44100, 16), 2), false},
    };
    for (const FormatCase& c : cases) {
        SourceVoice* voice = engine.CreateSourceVoice(c.format, 2.0f);
        EXPECT_EQ(voice != nullptr, c.playable) << c.name;
        if (voice) voice->DestroyVoice();
    }
    // Covers both outcomes: a refused format must leave no voice behind, and each accepted one
    // must be gone after DestroyVoice.
    EXPECT_EQ(engine.VoiceCount(), 0);
}

TEST_F(VoiceMixerTest, ConvertsEightAndSixteenBitSamples) {
    const std::vector<uint8_t> eight(100, 192); // +0.5 around the 128 midpoint
    // 16-bit samples scale by 32768, so -16384 / 32768 = -0.5. The 8-bit value works out as (192 -
    // 128) / 128 = 0.5.
    const std::vector<uint8_t> sixteen = Bytes(std::vector<int16_t>(100, -16384)); // -0.5
    SourceVoice* a = engine.CreateSourceVoice(Pcm(1, kOutRate, 8), 1.0f);
    SourceVoice* b = engine.CreateSourceVoice(Pcm(1, kOutRate, 16), 1.0f);
    // A mono voice takes two gains, left then right. Sending each voice to one side alone lets a
    // single render check both conversions without their sums mixing.
    const float leftOnly[2] = {1.0f, 0.0f};
    const float rightOnly[2] = {0.0f, 1.0f};
    a->SetOutputMatrix(leftOnly);
    b->SetOutputMatrix(rightOnly);
    // The second field is a length in bytes, not samples: 100 samples take 100 bytes at 8 bits and
    // 200 bytes at 16 bits.
    a->SubmitSourceBuffer({0, 100, eight.data()});
    b->SubmitSourceBuffer({0, 200, sixteen.data()});
    a->Start();
    b->Start();
    const std::vector<float> out = Render(10);
    // Indices 8 and 9 are the left and right samples of frame 4.
    EXPECT_FLOAT_EQ(out[8], 0.5f);
    EXPECT_FLOAT_EQ(out[9], -0.5f);
    a->DestroyVoice();
    b->DestroyVoice();
}

TEST_F(VoiceMixerTest, ResamplesWithLinearInterpolation) {
    // A ramp at half the output rate: every other output frame falls between two samples.
    std::vector<int16_t> ramp;
    // The ramp ends at 999 * 20 = 19980, which still fits int16_t.
    for (int i = 0; i < 1000; ++i)
        ramp.push_back(static_cast<int16_t>(i * 20));
    const std::vector<uint8_t> data = Bytes(ramp);
    // The last argument is the highest frequency ratio the voice will accept, and 4.0 is needed
    // for the speed-up further down.
    SourceVoice* voice = engine.CreateSourceVoice(Pcm(1, kOutRate / 2, 16), 4.0f);
    voice->SubmitSourceBuffer({kBufferEndOfStream, static_cast<uint32_t>(data.size()), data.data()});
    voice->Start();
    const std::vector<float> out = Render(100);
    // Each output frame advances 0.5 source frames. Output frame 10 is source frame 5, worth 5 *
    // 20 = 100, and output frame 11 is source position 5.5, midway between 100 and 120.
    EXPECT_NEAR(out[2 * 10], 100 / 32768.0f, 1e-6); // source frame 5
    EXPECT_NEAR(out[2 * 11], 110 / 32768.0f, 1e-6); // halfway between frames 5 and 6
    EXPECT_EQ(voice->GetState().samplesPlayed, 50u);

    // Ratio 4 reads two source frames per output frame: the remaining 950 take 475.
    voice->SetFrequencyRatio(4.0f);
    // After 474 frames the voice has read 50 + 474 * 2 = 998 source frames, so the buffer is still
    // queued. Two more frames carry it past the end, and the count stops at the 1000 frames that
    // exist.
    Render(474);
    EXPECT_EQ(voice->GetState().buffersQueued, 1u);
    Render(2);
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);
    EXPECT_EQ(voice->GetState().samplesPlayed, 1000u);
    voice->DestroyVoice();
}

TEST_F(VoiceMixerTest, FrequencyRatioIsClampedToTheVoiceRange) {
    SourceVoice* voice = engine.CreateSourceVoice(Pcm(1, kOutRate, 16), 8.0f);
    // The upper bound is the maximum given at creation, here 8.0. The lower bound is 1/1024, so a
    // ratio of zero still leaves the voice moving slowly.
    voice->SetFrequencyRatio(100.0f);
    EXPECT_FLOAT_EQ(voice->GetFrequencyRatio(), 8.0f);
    voice->SetFrequencyRatio(0.0f);
    EXPECT_FLOAT_EQ(voice->GetFrequencyRatio(), 1.0f / 1024.0f);
    voice->DestroyVoice();
}

TEST_F(VoiceMixerTest, OutputMatrixRoutesStereoChannels) {
    std::vector<int16_t> frames;
    for (int i = 0; i < 64; ++i)
        frames.insert(frames.end(), {8192, -16384}); // left 0.25, right -0.5
    const std::vector<uint8_t> data = Bytes(frames);
    SourceVoice* voice = engine.CreateSourceVoice(Pcm(2, kOutRate, 16), 1.0f);
    // This matrix is symmetric, so it swaps the channels whether it is read by rows or by columns.
    const float swap[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    voice->SetOutputMatrix(swap);
    voice->SetVolume(0.5f);
    voice->SubmitSourceBuffer({0, static_cast<uint32_t>(data.size()), data.data()});
    voice->Start();
    const std::vector<float> out = Render(4);
    // Matrix and volume multiply: the left output is the right input, -0.5 * 0.5 = -0.25, and the
    // right output is the left input, 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(out[4], -0.25f);
    EXPECT_FLOAT_EQ(out[5], 0.125f);
    voice->DestroyVoice();
}

TEST_F(VoiceMixerTest, StopPausesInPlaceAndFlushEmptiesTheQueue) {
    const std::vector<uint8_t> data = Bytes(std::vector<int16_t>(1000, 16384));
    SourceVoice* voice = engine.CreateSourceVoice(Pcm(1, kOutRate, 16), 1.0f);
    voice->SubmitSourceBuffer({0, static_cast<uint32_t>(data.size()), data.data()});
    voice->SubmitSourceBuffer({0, static_cast<uint32_t>(data.size()), data.data()});
    Render(100);
    EXPECT_EQ(voice->GetState().samplesPlayed, 0u) << "a voice plays only after Start";
    voice->Start();
    Render(300);
    voice->Stop();
    const std::vector<float> silent = Render(300);
    EXPECT_FLOAT_EQ(silent[0], 0.0f);
    EXPECT_EQ(voice->GetState().samplesPlayed, 300u);
    voice->Start();
    Render(800);
    // 300 + 800 = 1100 frames played: the first buffer of 1000 is finished and dropped from the
    // queue, and the second is 100 frames in. The 300 frames rendered while stopped count for
    // nothing.
    EXPECT_EQ(voice->GetState().buffersQueued, 1u);
    EXPECT_EQ(voice->GetState().samplesPlayed, 1100u);
    // The voice is still started here, so the flush drops a buffer that is partly played and the
    // next render finds nothing to mix.
    voice->FlushSourceBuffers();
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);
    EXPECT_FLOAT_EQ(Render(10)[0], 0.0f);
    voice->DestroyVoice();
}

TEST_F(VoiceMixerTest, EmptyBuffersCompleteAndTheQueueHasALimit) {
    SourceVoice* voice = engine.CreateSourceVoice(Pcm(1, kOutRate, 16), 1.0f);
    const uint8_t byte = 0;
    for (int i = 0; i < SourceVoice::kMaxQueuedBuffers; ++i)
        EXPECT_TRUE(voice->SubmitSourceBuffer({0, 0, &byte}));
    EXPECT_FALSE(voice->SubmitSourceBuffer({0, 0, &byte}));
    EXPECT_FALSE(voice->SubmitSourceBuffer({0, 4, nullptr}));
    voice->Start();
    // Empty buffers take up queue places but no playing time, so a single output frame completes
    // the whole queue.
    Render(1);
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);
    voice->DestroyVoice();
}

TEST_F(VoiceMixerTest, DestroyedVoiceIsNoLongerMixed) {
    const std::vector<uint8_t> data = Bytes(std::vector<int16_t>(1000, 16384));
    SourceVoice* voice = engine.CreateSourceVoice(Pcm(1, kOutRate, 16), 1.0f);
    voice->SubmitSourceBuffer({0, static_cast<uint32_t>(data.size()), data.data()});
    voice->Start();
    EXPECT_GT(Render(10)[0], 0.4f);
    // Only 10 of the 1000 frames have been played, so the silence that follows comes from the
    // voice being gone and not from its data running out.
    voice->DestroyVoice();
    EXPECT_EQ(engine.VoiceCount(), 0);
    EXPECT_FLOAT_EQ(Render(10)[0], 0.0f);
}

} // namespace
} // namespace orbix::test

/*
 * Makes test signals, plays them through the offline engine and measures what comes out. A test
 * usually writes generated bytes with WriteFile, hands the returned path to the engine, and calls
 * RunFrames, which builds a Mix frame by frame for the measuring methods. Audio time advances only
 * as frames are rendered, so results don't depend on the machine's speed.
 */
#include "AudioTestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "audio/AudioClock.h"
#include "audio/AudioFrame.h"
#include "core/ErrorReport.h"

namespace orbix::test {

std::vector<int16_t> Sine(double frequency, double seconds, int rate, double amplitude, int channels) {
    return SegmentedSine({{seconds, frequency}}, rate, amplitude, channels);
}

std::vector<int16_t> SegmentedSine(const std::vector<Segment>& segments, int rate, double amplitude,
                                   int channels) {
    std::vector<int16_t> out;
    double phase = 0.0;
    // The list must not be empty, and its until values are end times from the start, in rising
    // order.
    const int frames = static_cast<int>(segments.back().until * rate + 0.5);
    size_t segment = 0;
    for (int i = 0; i < frames; ++i) {
        while (segment + 1 < segments.size() && i >= segments[segment].until * rate)
            ++segment;
        // An amplitude above 1 would not fit 16 bits; 0.5 gives peaks near 16384.
        const auto v = static_cast<int16_t>(std::lround(std::sin(phase) * amplitude * 32767.0));
        for (int c = 0; c < channels; ++c)
            out.push_back(v);
        // Phase is carried across segments, so a frequency change makes no jump in the wave that
        // could be heard as a click.
        phase += 2.0 * M_PI * segments[segment].frequency / rate;
    }
    return out;
}

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int channels, int rate) {
    return BuildWav(Pcm(channels, rate, 16), Bytes(samples));
}

float Mix::Peak(int channel, double fromSecond, double toSecond) const {
    float peak = 0.0f;
    const int from = static_cast<int>(std::max(fromSecond, 0.0) * kOutRate);
    // The limit is applied before the cast, since the default end of 1e9 seconds would overflow an
    // int.
    const int to = static_cast<int>(std::min(toSecond * kOutRate, static_cast<double>(Frames())));
    for (int i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(samples[2 * i + channel]));
    return peak;
}

int Mix::AudibleFrames(float threshold) const {
    int count = 0;
    for (int i = 0; i < Frames(); ++i) {
        if (std::fabs(samples[2 * i]) > threshold || std::fabs(samples[2 * i + 1]) > threshold) ++count;
    }
    return count;
}

double Mix::AudibleUntil(float threshold) const {
    for (int i = Frames() - 1; i >= 0; --i) {
        if (std::fabs(samples[2 * i]) > threshold || std::fabs(samples[2 * i + 1]) > threshold) {
            // Counting to the end of frame i keeps a sound in frame 0 distinct from silence, which
            // gives 0.
            return (i + 1) / static_cast<double>(kOutRate);
        }
    }
    return 0.0;
}

double Mix::Frequency(double fromSecond, double toSecond) const {
    const int from = static_cast<int>(std::max(fromSecond, 0.0) * kOutRate);
    const int to = static_cast<int>(std::min(toSecond * kOutRate, static_cast<double>(Frames())));
    int first = -1, last = -1, crossings = 0;
    for (int i = std::max(from, 1); i < to; ++i) {
        // A sample of exactly zero counts as risen, so silence has no crossings and a wave
        // touching zero is counted once.
        if (samples[2 * (i - 1)] < 0.0f && samples[2 * i] >= 0.0f) {
            if (first < 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    // Crossings enclose one period fewer than their number: 11 of them spread over a tenth of a
    // second are 10 periods, or 100 Hz.
    return (crossings - 1) * static_cast<double>(kOutRate) / (last - first);
}

void AudioTest::SetUp() {
    SetErrorMode(kErrorReport);
    SetReportSink([](const char*) {});
    SetErrorCallback([this](const std::string& m) { errors.push_back(m); });
    SetMessageCallback([this](const std::string& m) { messages.push_back(m); });
    char pattern[] = "/tmp/orbix_audio_XXXXXX";
    // mkdtemp writes the final name into the array, so it can't be a string literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    SetMusicStreaming(MusicStreaming::FrameCycle);
    InitAudio(AudioOutput::Offline);
    SetAudioClock([] { return AudioFramesRendered() / static_cast<double>(kOutRate); });
}

void AudioTest::TearDown() {
    // The engine stops while its clock, callbacks and files still exist; the callbacks point into
    // this fixture.
    ShutdownAudio();
    SetAudioClock({});
    SetMusicStreaming(MusicStreaming::Auto);
    SetErrorCallback({});
    SetMessageCallback({});
    std::filesystem::remove_all(folder_);
}

std::string AudioTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal check can't be used in a function that returns a value, so the null case is handled
    // below.
    EXPECT_NE(f, nullptr);
    if (f) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return "raw:" + path;
}

Mix AudioTest::RunFrames(double seconds) {
    return RunFrames(seconds, [](double) {});
}

void AudioTest::MixOneFrame(Mix& mix) {
    constexpr int kFrame = kOutRate / 60;
    const size_t at = mix.samples.size();
    mix.samples.resize(at + 2 * kFrame);
    // The address is taken after the resize, which may move the buffer. Rendering comes before
    // both updates, so they see a clock that includes this frame.
    RenderAudio(mix.samples.data() + at, kFrame);
    UpdateSoundInstances();
    UpdateAudioStreams();
}

} // namespace orbix::test

// Mixing cost of the voice layer: N voices of stereo 16-bit 44.1 kHz sound, each with a
// frequency ratio and a balance matrix, mixed in device-sized blocks. The counters give the
// cost per voice per second of audio and the share of one core that N voices take.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/CpuTime.h"
#include "platform/linux/audio/AudioEngine.h"

namespace orbix {
namespace {

std::vector<uint8_t> StereoNoiseSecond() {
    std::vector<uint8_t> bytes(AudioEngine::kSampleRate * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < bytes.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

void BM_MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    AudioEngine engine;
    engine.Open(AudioOutput::Offline);
    const std::vector<uint8_t> sound = StereoNoiseSecond();
    WaveFormat format;
    format.channels = 2;
    format.samplesPerSec = AudioEngine::kSampleRate;
    format.bitsPerSample = 16;
    format.blockAlign = 4;
    format.avgBytesPerSec = format.samplesPerSec * 4;
    std::vector<SourceVoice*> active;
    for (int v = 0; v < voices; ++v) {
        SourceVoice* voice = engine.CreateSourceVoice(format, 4.0f);
        voice->SetFrequencyRatio(0.75f + 0.5f * v / voices);
        const float b = -0.8f + 1.6f * v / voices;
        const float matrix[4] = {b < 0 ? 1.0f : 1.0f - b, b < 0 ? -b : 0.0f, b > 0 ? b : 0.0f,
                                 b > 0 ? 1.0f : b + 1.0f};
        voice->SetOutputMatrix(matrix);
        voice->SetVolume(0.5f);
        voice->Start();
        active.push_back(voice);
    }
    constexpr int kBlock = AudioEngine::kDeviceFrames;
    std::vector<float> out(2 * kBlock);
    int64_t frames = 0;
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        for (SourceVoice* voice : active) {
            // Keeps every voice fed the way looping sounds are.
            if (voice->GetState().buffersQueued < 2) {
                voice->SubmitSourceBuffer({0, static_cast<uint32_t>(sound.size()), sound.data()});
            }
        }
        engine.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        frames += kBlock;
    }
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double audioSeconds = static_cast<double>(frames) / AudioEngine::kSampleRate;
    // CPU time per second of audio: for all N voices as a share of one core, and per voice.
    state.counters["core_pct"] = 100.0 * cpu / audioSeconds;
    state.counters["us_per_voice_s"] = 1e6 * cpu / audioSeconds / voices;
    for (SourceVoice* voice : active)
        voice->DestroyVoice();
}

BENCHMARK(BM_MixVoices)->RangeMultiplier(2)->Range(1, 128)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orbix

BENCHMARK_MAIN();

// The main thread's waits while music streams: stereo 44.1 kHz musics are kept fed by the
// streaming thread while a mixer thread pulls their sound at four times real time, so the
// streaming thread decodes a chunk every few milliseconds. The main thread meanwhile makes the
// calls a game makes every frame (the frame cycle's music hook and a position query per music)
// and times each. The iteration time is the mean call; `max_wait_us` is the longest single
// call and `p99_wait_us` its 99th percentile. A main thread that had to wait for a decode
// shows it in the longest call.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/audio/OggEncoder.h"
#include "audio/AudioFrame.h"
#include "core/ErrorReport.h"
#include <orbix/Music.h>

namespace orbix {
namespace {

using Clock = std::chrono::steady_clock;

// Ten seconds of a chord over noise: enough spectral content to cost a realistic decode.
std::vector<int16_t> StereoChord(int rate, double seconds, uint32_t seed) {
    std::vector<int16_t> out;
    const int frames = static_cast<int>(rate * seconds);
    out.reserve(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.2 * std::sin(2 * M_PI * 220 * t) + 0.15 * std::sin(2 * M_PI * 277 * t) +
                   0.1 * std::sin(2 * M_PI * 330 * t);
        seed = seed * 1664525u + 1013904223u;
        v += 0.1 * (static_cast<double>(seed >> 8) / (1u << 24) - 0.5);
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0));
        out.push_back(s);
        out.push_back(static_cast<int16_t>(-s));
    }
    return out;
}

std::string WriteMusicFile(const std::string& folder, int index) {
    const std::string path = folder + "/music" + std::to_string(index) + ".ogg";
    const std::vector<uint8_t> bytes =
        test::EncodeOgg(StereoChord(44100, 10.0, 1234u + static_cast<uint32_t>(index)), 2, 44100);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return "raw:" + path;
}

void BM_MainThreadWaitWhileMusicStreams(benchmark::State& state) {
    const int musics = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/orbix_bench_music_XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    SetErrorMode(kErrorReport);
    SetMusicStreaming(MusicStreaming::Thread);
    InitAudio(AudioOutput::Offline);
    std::vector<uint32_t> ids;
    for (int i = 0; i < musics; ++i) {
        const uint32_t id = LoadMusicOGG(WriteMusicFile(folder, i));
        if (id == 0) {
            state.SkipWithError("the music did not load");
            ShutdownAudio();
            std::filesystem::remove_all(folder);
            return;
        }
        PlayMusicOGG(id, 1);
        ids.push_back(id);
    }

    std::atomic<bool> mixing{true};
    std::thread mixer([&] {
        constexpr int kBlock = 512;
        std::vector<float> out(2 * kBlock);
        const auto period = std::chrono::microseconds(1'000'000 * kBlock / 44100 / 4);
        auto next = Clock::now();
        while (mixing.load()) {
            RenderAudio(out.data(), kBlock);
            next += period;
            std::this_thread::sleep_until(next);
        }
    });

    std::vector<double> waits;
    waits.reserve(8192);
    for (auto _ : state) {
        const auto start = Clock::now();
        UpdateAudioStreams();
        for (uint32_t id : ids)
            benchmark::DoNotOptimize(GetMusicPositionOGG(id));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        waits.push_back(seconds);
        // Calls come at a few kHz, much more often than frames, so that short stalls are seen.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    mixing = false;
    mixer.join();
    ShutdownAudio();
    SetMusicStreaming(MusicStreaming::Auto);
    std::filesystem::remove_all(folder);

    std::sort(waits.begin(), waits.end());
    state.counters["max_wait_us"] = 1e6 * waits.back();
    state.counters["p99_wait_us"] = 1e6 * waits[waits.size() * 99 / 100];
}

BENCHMARK(BM_MainThreadWaitWhileMusicStreams)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(8000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orbix

// The mixer on a real SDL device that comes and goes. SDL's disk driver writes what the device
// plays to a file, so the samples can be read back: a voice is heard on the device, a device
// that goes away stops the writing while the voice goes on being mixed into nothing, and the
// next device plays the voice on from where it has got to. A file that cannot be written makes
// SDL itself report the device lost.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/ErrorReport.h"
#include "platform/linux/audio/AudioEngine.h"
#include "platform/linux/audio/PcmSamples.h"

namespace orbix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRampLength = 16384;

// Source frame i holds (i mod kRampLength) + 1, so every sample the device plays tells which
// source frame it came from, and none is silent.
float RampValue(uint64_t frame) {
    return static_cast<float>(frame % kRampLength + 1) / 32768.0f;
}

std::vector<uint8_t> RampBytes(int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(i % kRampLength + 1);
    return Bytes(samples);
}

// The left channel of what the device played (stereo 32-bit float frames).
std::vector<float> PlayedLeft(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> left;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        left.push_back(frame[0]);
    return left;
}

// The played frames from the first one that is not silent (the device writes silence before
// the mixer runs).
std::vector<float> Heard(const fs::path& file) {
    std::vector<float> left = PlayedLeft(file);
    size_t first = 0;
    while (first < left.size() && left[first] == 0.0f)
        ++first;
    return {left.begin() + static_cast<long>(first), left.end()};
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class DeviceLossTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orbix_device_loss_" + std::to_string(getpid()));
        fs::create_directories(folder);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        SetMessageCallback([this](const std::string& message) { messages.push_back(message); });
    }
    void TearDown() override {
        if (voice) voice->DestroyVoice();
        engine.Close();
        SetMessageCallback(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(folder);
    }
    void PlayInto(const fs::path& file) {
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ASSERT_TRUE(engine.Open(AudioOutput::Device));
        ASSERT_NE(engine.DeviceId(), 0u);
        voice = engine.CreateSourceVoice(Pcm(1, kOutRate, 16), 1.0f);
        ASSERT_NE(voice, nullptr);
        ramp = RampBytes(kOutRate * 30);
        ASSERT_TRUE(voice->SubmitSourceBuffer({0, static_cast<uint32_t>(ramp.size()), ramp.data()}));
        ASSERT_TRUE(voice->Start());
    }
    uint64_t VoiceFrames() const { return voice->GetState().samplesPlayed; }
    static bool HeardAtLeast(const fs::path& file, size_t frames) { return Heard(file).size() >= frames; }
    // Each frame heard follows the one before it in the source, starting at `firstSourceFrame`.
    static void ExpectHeardInOrderFrom(const std::vector<float>& heard, uint64_t firstSourceFrame) {
        for (size_t i = 0; i < heard.size(); ++i)
            ASSERT_EQ(heard[i], RampValue(firstSourceFrame + i)) << "frame " << i;
    }
    int Count(const std::string& message) const {
        int count = 0;
        for (const std::string& m : messages)
            count += m == message;
        return count;
    }

    fs::path folder;
    AudioEngine engine;
    SourceVoice* voice = nullptr;
    std::vector<uint8_t> ramp;
    std::vector<std::string> messages;
};

const std::string kRemoved = "The audio device was removed, sound is off until one is connected";
const std::string kBack = "An audio device was connected, sound is on again";

TEST_F(DeviceLossTest, TheDevicePlaysTheVoiceSampleForSample) {
    PlayInto(folder / "device.raw");
    ASSERT_TRUE(WaitFor([&] { return HeardAtLeast(folder / "device.raw", 4 * kRampLength); }));
    ExpectHeardInOrderFrom(Heard(folder / "device.raw"), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeviceLossTest, AwayTheVoiceGoesOnSilentlyAndTheNextDevicePlaysItOnFromThere) {
    PlayInto(folder / "first.raw");
    ASSERT_TRUE(WaitFor([&] { return HeardAtLeast(folder / "first.raw", 2048); }));

    engine.DeviceRemoved(engine.DeviceId() + 1); // another device's event
    EXPECT_FALSE(engine.DeviceAway());
    engine.DeviceAdded(); // a device appearing while this one plays changes nothing
    EXPECT_FALSE(engine.DeviceAway());

    engine.DeviceRemoved(engine.DeviceId());
    ASSERT_TRUE(engine.DeviceAway());
    EXPECT_EQ(engine.DeviceId(), 0u);
    EXPECT_EQ(Count(kRemoved), 1);
    // The device is closed when DeviceRemoved returns: nothing more reaches its file.
    const uintmax_t writtenBeforeRemoval = fs::file_size(folder / "first.raw");
    const uint64_t frameAtRemoval = VoiceFrames();

    // A quarter of a second, then a long stall, by the caller's clock: the stall is mixed only
    // up to the limit.
    engine.MixWhileDeviceAway(100.0);
    EXPECT_EQ(VoiceFrames(), frameAtRemoval) << "the first call only starts the clock";
    engine.MixWhileDeviceAway(100.25);
    EXPECT_EQ(VoiceFrames(), frameAtRemoval + kOutRate / 4);
    engine.MixWhileDeviceAway(160.0);
    const uint64_t frameAway = frameAtRemoval + 2 * (kOutRate / 4);
    EXPECT_EQ(VoiceFrames(), frameAway);
    EXPECT_EQ(fs::file_size(folder / "first.raw"), writtenBeforeRemoval);

    // A device that appears but cannot be opened leaves the engine as it was, without a word.
    setenv("SDL_DISKAUDIOFILE", (folder / "no-such-folder" / "second.raw").c_str(), 1);
    engine.DeviceAdded();
    EXPECT_TRUE(engine.DeviceAway());

    setenv("SDL_DISKAUDIOFILE", (folder / "second.raw").c_str(), 1);
    engine.DeviceAdded();
    ASSERT_FALSE(engine.DeviceAway());
    EXPECT_NE(engine.DeviceId(), 0u);
    EXPECT_EQ(Count(kBack), 1);
    ASSERT_TRUE(WaitFor([&] { return HeardAtLeast(folder / "second.raw", 2 * kRampLength); }));
    ExpectHeardInOrderFrom(Heard(folder / "second.raw"), frameAway);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(DeviceLossTest, ADeviceThatFailsIsReportedLostBySdlItself) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    PlayInto("/dev/full");
    const uint32_t device = engine.DeviceId();
    SDL_Event event{};
    ASSERT_TRUE(WaitFor([&] {
        SDL_PumpEvents();
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED) == 1;
    }));
    EXPECT_EQ(event.adevice.which, device);
    EXPECT_EQ(event.adevice.iscapture, 0);
    engine.DeviceRemoved(event.adevice.which);
    EXPECT_TRUE(engine.DeviceAway());
    const uint64_t frameAtRemoval = VoiceFrames();
    engine.MixWhileDeviceAway(2.0);
    engine.MixWhileDeviceAway(2.25);
    EXPECT_EQ(VoiceFrames(), frameAtRemoval + kOutRate / 4);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
} // namespace orbix::test

// The audio engine on SDL's device: the dummy driver mixes on SDL's own thread, a machine
// without any usable driver keeps every command working, silently, and music and sounds go on
// while the device is away (the disk driver writes what a device plays to a file).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "AudioTestSupport.h"
#include "audio/AudioClock.h"
#include "audio/AudioFrame.h"
#include "audio/AudioSystem.h"
#include "core/ErrorReport.h"
#include <orbix/Music.h>
#include <orbix/Sound.h>

namespace orbix::test {
namespace {

// The driver is chosen through environment variables, so a test has to pick it before the engine
// opens its device.
class AudioDeviceTest : public AudioTest {
  protected:
    void TearDown() override {
        AudioTest::TearDown();
        // Environment changes last for the whole process, so the dummy driver is put back and the
        // disk file name removed for whichever test runs next.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    void StartOnDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        InitAudio(AudioOutput::Device);
    }
    // Runs the frame cycle's audio steps about every 10 ms until `done` holds; false when it
    // has not after a deadline generous for a loaded machine.
    static bool RunFramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested before the clock, so one that already holds returns true without
        // sleeping or running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            UpdateSoundInstances();
            UpdateAudioStreams();
        }
        return true;
    }
    // The loudest sample the device wrote (stereo 32-bit float) to `file`.
    static float PeakWritten(const std::string& file) {
        // The file is opened and read from its start on every call, so a caller can poll while the
        // device is still writing. A missing or empty file gives 0, and a sample only partly
        // written ends the loop without being counted.
        std::ifstream in(file, std::ios::binary);
        float peak = 0.0f, sample = 0.0f;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            peak = std::max(peak, std::fabs(sample));
        return peak;
    }
    int DeviceWarnings() const {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the message, which
        // makes this a prefix test; each match adds 1.
        for (const std::string& m : messages)
            count += m.rfind("Failed to open the audio device", 0) == 0;
        return count;
    }
};

TEST_F(AudioDeviceTest, DummyDriverPlaysSoundsAndMusicOnItsOwnThread) {
    StartOnDriver("dummy");
    ASSERT_TRUE(AudioRunning());
    const uint32_t sound = LoadSound(WriteFile("s.wav", WavBytes(Sine(440, 0.2, 22050, 0.5), 1, 22050)));
    const uint32_t music = LoadMusicOGG(WriteFile("m.ogg", EncodeOgg(Sine(300, 2.0, 11025, 0.5), 1, 11025)));
    const uint32_t inst = PlaySound(sound);
    ASSERT_NE(inst, 0u);
    PlayMusicOGG(music);
    EXPECT_EQ(GetMusicPlayingOGG(music), 1);

    // The device consumes audio in real time; give it up to five seconds for 0.2 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (GetSoundInstancePlaying(inst) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        UpdateSoundInstances();
        UpdateAudioStreams();
    }
    EXPECT_EQ(GetSoundInstancePlaying(inst), 0);
    EXPECT_GE(AudioFramesRendered(), 8820u) << "at least the sound's 0.2 s at 44100 Hz";
    // The music has been running about as long as the 0.2 s sound, so 0.15 leaves some slack.
    EXPECT_GT(GetMusicPositionOGG(music), 0.15f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioDeviceTest, WithoutADeviceCommandsKeepTheirBehaviourAndStaySilent) {
    StartOnDriver("orbix_no_such_driver");
    EXPECT_FALSE(AudioRunning());
    // A second start on the same missing driver must not add another warning, so the count below
    // stays at 1.
    InitAudio(AudioOutput::Device);
    EXPECT_EQ(DeviceWarnings(), 1) << "the missing device is reported once";

    const uint32_t sound = LoadSound(WriteFile("s.wav", WavBytes(Sine(440, 0.2, 22050, 0.5), 1, 22050)));
    ASSERT_NE(sound, 0u);
    // Loading gives a real ID without a device, but playing gives instance 0, and the check of the
    // error list further down shows that this is no error.
    EXPECT_EQ(PlaySound(sound, 100, 1), 0u);
    EXPECT_EQ(GetSoundInstances(sound), 0);
    const uint32_t music = LoadMusicOGG(WriteFile("m.ogg", EncodeOgg(Sine(300, 2.0, 11025, 0.5), 1, 11025)));
    ASSERT_NE(music, 0u);
    EXPECT_NEAR(GetMusicDurationOGG(music), 2.0f, 1e-3);
    // The commands from here to the stream update have nothing to play on; they must all return
    // without reporting an error, and the music must not count as playing afterwards.
    PlayMusicOGG(music, 1);
    SeekMusicOGG(music, 1, 0);
    SetMusicVolumeOGG(music, 20);
    SetSoundSystemVolume(10);
    AudioAppPaused();
    AudioAppResumed();
    UpdateSoundInstances();
    UpdateAudioStreams();
    EXPECT_EQ(GetMusicPlayingOGG(music), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Arguments are still checked without a device: 300 is the first ID past the allowed range,
    // and no music was loaded under the ID after this one.
    StopSound(300);
    EXPECT_EQ(GetLastErrorText(), "Could not stop sound file 300 - ID must be between 0 and 299");
    PlayMusicOGG(music + 1);
    EXPECT_EQ(GetLastErrorText(),
              "Failed to play music - music " + std::to_string(music + 1) + " does not exist");
}

TEST_F(AudioDeviceTest, AwayFromTheDeviceMusicMovesOnAndSoundsEndAndTheNextDevicePlaysThem) {
    SetAudioClock({}); // the silent mixing keeps to real time
    // One file for each device keeps what was played before the removal apart from what is played
    // after the return.
    const std::string first = Folder() + "/first.raw", second = Folder() + "/second.raw";
    // The disk driver takes its output name from the environment when it opens a device, so the
    // name is set before the start here and again before the second device is added.
    setenv("SDL_DISKAUDIOFILE", first.c_str(), 1);
    StartOnDriver("disk");
    ASSERT_TRUE(AudioRunning());
    const uint32_t music = LoadMusicOGG(WriteFile("m.ogg", EncodeOgg(Sine(300, 10.0, 11025, 0.5), 1, 11025)));
    const uint32_t sound = LoadSound(WriteFile("s.wav", WavBytes(Sine(440, 0.3, 22050, 0.5), 1, 22050)));
    PlayMusicOGG(music, 1);
    // The tone has an amplitude of 0.5, so a peak above 0.3 means music rather than silence and
    // leaves room for lossy encoding.
    ASSERT_TRUE(RunFramesUntil([&] { return PeakWritten(first) > 0.3f; })) << "the music is heard";

    // The removal is announced by a direct call with the engine's own device ID, so no hardware
    // has to disappear.
    AudioDeviceRemoved(Audio().engine.DeviceId());
    ASSERT_TRUE(Audio().engine.DeviceAway());
    // Measured once the engine is away from the device, so the equal size checked later shows that
    // nothing was written in between.
    const auto writtenBeforeRemoval = std::filesystem::file_size(first);
    const float positionAtRemoval = GetMusicPositionOGG(music);
    const uint32_t instance = PlaySound(sound);
    ASSERT_NE(instance, 0u);
    // Both conditions must hold in the same frame: the 0.3 s sound has ended and the music is more
    // than 1 s past its place at the removal.
    EXPECT_TRUE(RunFramesUntil([&] {
        return !GetSoundInstancePlaying(instance) && GetMusicPositionOGG(music) > positionAtRemoval + 1.0f;
    })) << "a sound played while the device is away ends, and the music moves on";
    EXPECT_EQ(GetMusicPlayingOGG(music), 1);
    EXPECT_EQ(std::filesystem::file_size(first), writtenBeforeRemoval);

    setenv("SDL_DISKAUDIOFILE", second.c_str(), 1);
    AudioDeviceAdded();
    ASSERT_FALSE(Audio().engine.DeviceAway());
    // No command starts the music again, so a tone in the second file can only come from the
    // playback that went on while the device was away.
    EXPECT_TRUE(RunFramesUntil([&] { return PeakWritten(second) > 0.3f; })) << "the music is heard again";
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The whole list is compared, so the two messages must come in this order, once each, with no
    // other beside them.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"The audio device was removed, sound is off until one is connected",
                                        "An audio device was connected, sound is on again"}));
}

} // namespace
} // namespace orbix::test

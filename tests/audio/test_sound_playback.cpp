// Playing sounds: amplitude, balance, rate, loop counts, the per-frame housekeeping that
// retires instances, the sound table's IDs and the commands' messages.
#include <gtest/gtest.h>

#include <functional>

#include "AudioTestSupport.h"
#include "audio/AudioFrame.h"
#include "core/ErrorReport.h"
#include <orbix/Sound.h>

namespace orbix::test {
namespace {

// Measures what playback puts out: a test loads a generated tone, starts instances of it, adjusts
// them and renders a stretch of time, then compares peak, pitch and audible length with figures
// worked out from the tone. PlaySound takes a sound ID and returns an instance ID, and the two
// kinds go to different commands. RunFrames also does the per-frame work that retires finished
// instances, so counts can change while it runs. Settings made between two renders are judged by
// the next one.
class SoundPlaybackTest : public AudioTest {
  protected:
    // A mono 16-bit tone at amplitude 0.5, loaded into a free slot.
    uint32_t LoadTone(double frequency, double seconds, int rate = kOutRate, int channels = 1) {
        // Calls share one file name, so a later tone replaces the earlier one's file while that
        // sound is still loaded.
        const std::string path =
            WriteFile("tone.wav", WavBytes(Sine(frequency, seconds, rate, 0.5, channels), channels, rate));
        const uint32_t id = LoadSound(path);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // an ID, so a failed load is noted here and 0 goes back to the caller.
        EXPECT_NE(id, 0u) << GetLastErrorText();
        return id;
    }
};

TEST_F(SoundPlaybackTest, ToneAtHalfVolumeAndHalfSystemVolumePlaysAtAQuarter) {
    const uint32_t id = LoadTone(440, 0.5);
    SetSoundSystemVolume(50);
    ASSERT_NE(PlaySound(id, 50), 0u);
    const Mix mix = RunFrames(0.6);
    // The source peak is scaled by both volumes: 0.5 * 50/100 * 50/100 = 0.125.
    EXPECT_NEAR(mix.Peak(0), 0.125f, 0.002f);
    EXPECT_NEAR(mix.Peak(1), 0.125f, 0.002f);
    EXPECT_NEAR(mix.Frequency(0.0, 0.45), 440.0, 1.0);
    EXPECT_NEAR(mix.AudibleUntil(), 0.5, 0.005);
}

TEST_F(SoundPlaybackTest, BalanceSplitsMonoAndStereoBetweenTheChannels) {
    struct Case {
        const char* name;
        int channels;
        float balance;
        float left, right; // expected peaks; stereo sources carry the tone on the left only
    };
    // Mono plays at full level on both sides and balance turns down the far one: at 0.5 the left
    // gets 0.5 * (1 - 0.5) = 0.25 and the right keeps 0.5. Stereo moves part of one channel across
    // instead, so at 0.5 the left tone ends up as 0.25 on each side. A balance of -7 acts as -1.
    const Case cases[] = {
        {"mono hard left", 1, -1.0f, 0.5f, 0.0f},
        {"mono hard right", 1, 1.0f, 0.0f, 0.5f},
        {"mono half right", 1, 0.5f, 0.25f, 0.5f},
        {"mono beyond the range", 1, -7.0f, 0.5f, 0.0f},
        {"stereo centre", 2, 0.0f, 0.5f, 0.0f},
        {"stereo hard right moves the left channel over", 2, 1.0f, 0.0f, 0.5f},
        {"stereo half right", 2, 0.5f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> samples = Sine(440, 0.2, kOutRate, 0.5, c.channels);
        // Samples are interleaved, so odd indexes are the right channel. With the tone on both
        // sides, movement from left to right could not be told apart.
        if (c.channels == 2) {
            for (size_t i = 1; i < samples.size(); i += 2)
                samples[i] = 0;
        }
        const uint32_t id = LoadSound(WriteFile("b.wav", WavBytes(samples, c.channels, kOutRate)));
        const uint32_t inst = PlaySound(id);
        SetSoundInstanceBalance(inst, c.balance);
        const Mix mix = RunFrames(0.3);
        EXPECT_NEAR(mix.Peak(0), c.left, 0.002f) << c.name;
        EXPECT_NEAR(mix.Peak(1), c.right, 0.002f) << c.name;
        DeleteSound(id);
    }
}

TEST_F(SoundPlaybackTest, RateTwoHalvesTheDurationAndDoublesThePitch) {
    const uint32_t id = LoadTone(300, 1.0, 22050);
    const uint32_t inst = PlaySound(id);
    // The rate multiplies the sound's own 22050 Hz: one second lasts 0.5 s and 300 Hz is heard as
    // 600 Hz.
    SetSoundInstanceRate(inst, 2.0f);
    EXPECT_FLOAT_EQ(GetSoundInstanceRate(inst), 2.0f);
    const Mix mix = RunFrames(1.0);
    EXPECT_NEAR(mix.AudibleUntil(), 0.5, 0.005);
    EXPECT_NEAR(mix.Frequency(0.05, 0.45), 600.0, 2.0);
    EXPECT_EQ(GetSoundInstancePlaying(inst), 0);

    const uint32_t fast = PlaySound(id);
    SetSoundInstanceRate(fast, 5000.0f);
    EXPECT_FLOAT_EQ(GetSoundInstanceRate(fast), GetSoundMaxRate());
    // Zero is raised to the minimum of 1/1024, so a rate of 0 does not pause an instance.
    SetSoundInstanceRate(fast, 0.0f);
    EXPECT_FLOAT_EQ(GetSoundInstanceRate(fast), GetSoundMinRate());
    EXPECT_FLOAT_EQ(GetSoundMaxRate(), 1024.0f);
    EXPECT_FLOAT_EQ(GetSoundMinRate(), 0.0009765625f);
}

TEST_F(SoundPlaybackTest, LoopCountPlaysExactlyThatManyTimesThenRetires) {
    // Loop 1 is left out because it repeats until stopped; loop 0 plays once, as the max below
    // reflects.
    for (int loop : {0, 2, 3}) {
        const uint32_t id = LoadTone(441, 0.1);
        const uint32_t inst = PlaySound(id, 100, loop);
        double retiredAt = -1.0;
        // Keeps the first time the count is seen at zero. If that never happens, retiredAt stays
        // at -1 and fails the lower bound below.
        const Mix mix = RunFrames(0.6, [&](double t) {
            if (retiredAt < 0 && GetSoundInstances(id) == 0) retiredAt = t;
        });
        const int plays = std::max(loop, 1);
        // A 441 Hz sine is exactly zero on 2 % of its samples.
        EXPECT_NEAR(mix.AudibleFrames(), plays * 4410 * 0.98, plays * 30) << "loop " << loop;
        EXPECT_NEAR(mix.AudibleUntil(), plays * 0.1, 0.002) << "loop " << loop;
        // The count drops in the frame after the last pass ends.
        EXPECT_GE(retiredAt, plays * 0.1 - 1e-6) << "loop " << loop;
        // Retirement may lag the end by one frame of 1/60 s, so three passes must retire between
        // 0.3 s and about 0.317 s.
        EXPECT_LE(retiredAt, plays * 0.1 + 1.0 / 60 + 1e-6) << "loop " << loop;
        EXPECT_EQ(GetSoundInstancePlaying(inst), 0);
        DeleteSound(id);
    }
}

TEST_F(SoundPlaybackTest, LoopOneRepeatsUntilStopped) {
    const uint32_t id = LoadTone(441, 0.1);
    const uint32_t inst = PlaySound(id, 100, 1);
    const Mix playing = RunFrames(1.0);
    // A continuous tone is still zero on some samples, so 95 % of the frames is asked for, not all
    // of them.
    EXPECT_GT(playing.AudibleFrames(), kOutRate * 95 / 100);
    // This reports passes made, not the loop argument of 1. Ten passes of 0.1 s fit in the second,
    // and 9 allows for the last one not being counted yet.
    EXPECT_GE(GetSoundInstanceLoop(inst), 9);
    EXPECT_EQ(GetSoundInstances(id), 1);
    StopSoundInstance(inst);
    // The count must fall at once, with no frame run in between.
    EXPECT_EQ(GetSoundInstances(id), 0);
    EXPECT_EQ(GetSoundInstancePlaying(inst), 0);
    EXPECT_EQ(RunFrames(0.2).AudibleFrames(), 0);
}

TEST_F(SoundPlaybackTest, InstancesOverlapAndStopSoundEndsThem) {
    const uint32_t a = LoadTone(441, 1.0);
    const uint32_t b = LoadTone(441, 1.0);
    const uint32_t first = PlaySound(a);
    const uint32_t second = PlaySound(a);
    EXPECT_NE(first, second);
    EXPECT_EQ(GetSoundInstances(a), 2);
    EXPECT_EQ(GetSoundsPlaying(a), 2);
    // Both instances start before anything is rendered, so they run in phase and their peaks add:
    // 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(RunFrames(0.1).Peak(0), 1.0f, 0.01f);

    // Looping keeps b alive, so a drop in its count can only come from a stop.
    PlaySound(b, 100, 1);
    StopSound(a);
    EXPECT_EQ(GetSoundInstances(a), 0);
    EXPECT_EQ(GetSoundInstances(b), 1);
    EXPECT_NEAR(RunFrames(0.1).Peak(0), 0.5f, 0.01f);
    // ID 0 stands for all sounds here.
    StopSound(0);
    EXPECT_EQ(GetSoundInstances(b), 0);
    EXPECT_EQ(RunFrames(0.1).AudibleFrames(), 0);
}

TEST_F(SoundPlaybackTest, VolumesClampAndSystemVolumeReachesLiveInstances) {
    const uint32_t id = LoadTone(441, 1.0);
    const uint32_t inst = PlaySound(id, 250);
    EXPECT_EQ(GetSoundInstanceVolume(inst), 100);
    // The instance is already playing, so the expected 0.5 * 25/100 = 0.125 shows the system
    // volume reaching it.
    SetSoundSystemVolume(25);
    EXPECT_NEAR(RunFrames(0.1).Peak(0), 0.125f, 0.002f);
    // Clamped to 0, the instance falls silent but stays live, which is why raising its volume
    // below brings it back.
    SetSoundInstanceVolume(inst, -3);
    EXPECT_EQ(GetSoundInstanceVolume(inst), 0);
    EXPECT_EQ(RunFrames(0.1).AudibleFrames(), 0);
    // Clamps to 100, so the final peak is the tone's own 0.5.
    SetSoundSystemVolume(400);
    SetSoundInstanceVolume(inst, 100);
    EXPECT_NEAR(RunFrames(0.1).Peak(0), 0.5f, 0.002f);
}

TEST_F(SoundPlaybackTest, DeletingAPlayingSoundStopsItsInstancesFirst) {
    const uint32_t id = LoadTone(441, 1.0);
    const uint32_t inst = PlaySound(id, 100, 1);
    // Gets the instance under way, so the delete happens in the middle of playing.
    RunFrames(0.05);
    DeleteSound(id);
    EXPECT_EQ(GetSoundExists(id), 0);
    EXPECT_EQ(GetSoundInstancePlaying(inst), 0);
    EXPECT_EQ(RunFrames(0.1).AudibleFrames(), 0);
    const uint32_t other = LoadTone(441, 1.0);
    PlaySound(other);
    // As with StopSound, 0 means every sound.
    DeleteSound(0);
    EXPECT_EQ(GetSoundExists(other), 0);
    EXPECT_EQ(RunFrames(0.1).AudibleFrames(), 0);
}

TEST_F(SoundPlaybackTest, LosingFocusStopsEveryInstanceForGood) {
    const uint32_t id = LoadTone(441, 1.0);
    const uint32_t looping = PlaySound(id, 100, 1);
    const uint32_t once = PlaySound(id);
    AudioAppPaused();
    // Resuming must not bring anything back, neither the looping instance nor the one that plays
    // once.
    AudioAppResumed();
    EXPECT_EQ(GetSoundInstancePlaying(looping), 0);
    EXPECT_EQ(GetSoundInstancePlaying(once), 0);
    EXPECT_EQ(GetSoundInstances(id), 0);
    EXPECT_EQ(RunFrames(0.1).AudibleFrames(), 0);
}

TEST_F(SoundPlaybackTest, InstanceCommandsIgnoreInstancesThatAreNotLive) {
    const uint32_t id = LoadTone(441, 0.05);
    const uint32_t inst = PlaySound(id);
    // The render outlasts the 0.05 s tone, so the instance has been retired before the commands
    // below use its ID.
    RunFrames(0.2);
    StopSoundInstance(inst);
    SetSoundInstanceVolume(inst, 10);
    SetSoundInstanceRate(inst, 2.0f);
    SetSoundInstanceBalance(inst, 1.0f);
    // The getters answer 0 for an instance that is gone, not the volume of 10 just passed in.
    EXPECT_EQ(GetSoundInstanceVolume(inst), 0);
    EXPECT_EQ(GetSoundInstanceRate(inst), 0.0f);
    EXPECT_EQ(GetSoundInstanceLoop(inst), 0);
    EXPECT_EQ(GetSoundInstances(id), 0) << "a stale stop must not drive the count below zero";
    EXPECT_TRUE(errors.empty());
    // A retired record is reused under a new instance ID.
    EXPECT_NE(PlaySound(id), inst);
}

TEST_F(SoundPlaybackTest, AutomaticIdsSearchOnFromTheLastIdAndWrap) {
    const std::string path = WriteFile("t.wav", WavBytes(Sine(441, 0.01, 8000, 0.5), 1, 8000));
    LoadSound(299, path);
    // The search starts after the last ID used, 299, and so wraps to 1.
    EXPECT_EQ(LoadSound(path), 1u);
    EXPECT_EQ(LoadSound(path), 2u);
    LoadSound(150, path);
    // An explicit load moves the starting point too: 151 is chosen although 3 is free.
    EXPECT_EQ(LoadSound(path), 151u);
    for (uint32_t id = 1; id < 300; ++id) {
        if (!GetSoundExists(id)) LoadSound(id, path);
    }
    errors.clear();
    EXPECT_EQ(LoadSound(path), 0u);
    // The path holds a WAV file, yet the full table is what gets reported, so the ID is settled
    // before the content matters.
    EXPECT_EQ(LoadSoundOGG(path), 0u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Could not add sound file " + path + " - No free ID found");
    EXPECT_EQ(errors[1], "Could not add OGG sound file " + path + " - No free ID found");
    DeleteSound(77);
    // With one slot free, the search must find it wherever it starts.
    EXPECT_EQ(LoadSound(path), 77u);
}

TEST_F(SoundPlaybackTest, CommandsReportBadIdsWithTheirMessages) {
    const std::string path = WriteFile("t.wav", WavBytes(Sine(441, 0.01, 8000, 0.5), 1, 8000));
    LoadSound(5, path);
    struct Case {
        // Holding the call in a function delays it until the loop has cleared errors. The lambdas
        // refer to path, which outlives them.
        std::function<void()> call;
        std::string message;
    };
    // Sound 5 exists for the "already taken" cases and 7 is never loaded. StopSound's range starts
    // at 0 because 0 stops everything.
    const Case cases[] = {
        {[&] { LoadSound(0, path); }, "Could not add sound file " + path + " - ID must be between 1 and 299"},
        {[&] { LoadSound(300, path); },
         "Could not add sound file " + path + " - ID must be between 1 and 299"},
        {[&] { LoadSoundOGG(300, path); },
         "Could not add OGG sound file " + path + " - ID must be between 1 and 299"},
        {[&] { LoadSound(5, path); }, "Could not add sound file " + path + " - ID 5 already taken"},
        {[&] { LoadSoundOGG(5, path); }, "Could not add OGG sound file " + path + " - ID 5 already taken"},
        {[] { PlaySound(0); }, "Could not play sound file 0 - ID must be between 1 and 299"},
        {[] { PlaySound(300, 100, 1); }, "Could not play sound file 300 - ID must be between 1 and 299"},
        {[] { PlaySound(7); }, "Could not play sound file - ID 7 does not exist"},
        {[] { StopSound(300); }, "Could not stop sound file 300 - ID must be between 0 and 299"},
        {[] { DeleteSound(300); }, "Could not delete sound file 300 - ID must be between 1 and 299"},
        {[] { GetSoundInstances(0); }, "Could not count sound instances 0 - ID must be between 1 and 299"},
        {[] { GetSoundsPlaying(300); }, "Could not count sound instances 300 - ID must be between 1 and 299"},
    };
    for (const Case& c : cases) {
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0], c.message);
    }
    errors.clear();
    // Asking whether a sound exists reports no error even for an ID out of range, and stopping or
    // deleting an empty slot within the range is silent too.
    EXPECT_EQ(GetSoundExists(0), 0);
    EXPECT_EQ(GetSoundExists(300), 0);
    EXPECT_EQ(GetSoundInstances(8), 0);
    StopSound(8);
    DeleteSound(8);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace orbix::test

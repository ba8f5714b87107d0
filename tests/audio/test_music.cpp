// Streamed OGG music driven by the frame hook (and once by the streaming thread): passes,
// loop times, seeking, pausing, focus, volumes and the commands' messages.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "AudioTestSupport.h"
#include "audio/AudioFrame.h"
#include "audio/AudioSystem.h"
#include "audio/MusicCommands.h"
#include "audio/SoundCommands.h"
#include "core/ErrorReport.h"

namespace orbix::test {
namespace {

constexpr int kMusicRate = 11025;

class MusicTest : public AudioTest {
  protected:
    // 25 s: 300 Hz until 10 s, 600 Hz until 20 s, 1200 Hz to the end, so the pitch tells
    // which part of the file is playing.
    std::string SectionedMusic() {
        return WriteFile("sections.ogg",
                         EncodeOgg(SegmentedSine({{10, 300}, {20, 600}, {25, 1200}}, kMusicRate, 0.5), 1, kMusicRate));
    }
    std::string ToneMusic(const char* name, double frequency, double seconds, int channels = 1) {
        return WriteFile(name, EncodeOgg(Sine(frequency, seconds, kMusicRate, 0.5, channels), channels, kMusicRate));
    }
    uint32_t Load(const std::string& path) {
        const uint32_t id = LoadMusicOGG(path);
        EXPECT_NE(id, 0u) << GetLastErrorText();
        return id;
    }
};

TEST_F(MusicTest, SinglePlayStopsInTheFrameAfterItDrains) {
    const uint32_t id = Load(ToneMusic("three.ogg", 300, 3.0));
    EXPECT_NEAR(GetMusicDurationOGG(id), 3.0f, 1e-3);
    PlayMusicOGG(id);
    double stoppedAt = -1.0;
    const Mix mix = RunFrames(3.5, [&](double t) {
        if (stoppedAt < 0 && !GetMusicPlayingOGG(id)) stoppedAt = t;
    });
    EXPECT_NEAR(stoppedAt, 3.0, 0.04);
    EXPECT_NEAR(mix.AudibleUntil(0.05f), 3.0, 0.02);
    EXPECT_NEAR(mix.Frequency(0.5, 2.5), 300.0, 1.0);
    EXPECT_EQ(GetMusicLoopCountOGG(id), 1);
    EXPECT_FLOAT_EQ(GetMusicPositionOGG(id), 0.0f);
}

TEST_F(MusicTest, LoopCountPlaysTheFileThatManyTimes) {
    const uint32_t id = Load(ToneMusic("two.ogg", 300, 2.0));
    PlayMusicOGG(id, 3);
    const Mix mix = RunFrames(6.5);
    EXPECT_NEAR(mix.AudibleUntil(0.05f), 6.0, 0.03);
    EXPECT_GT(mix.Peak(0, 5.5, 5.9), 0.4f) << "no gap in the third pass";
    EXPECT_EQ(GetMusicPlayingOGG(id), 0);
    EXPECT_EQ(GetMusicLoopCountOGG(id), 3);

    SetMusicLoopCountOGG(id, 1);
    PlayMusicOGG(id, 1);
    RunFrames(5.0);
    EXPECT_EQ(GetMusicPlayingOGG(id), 1);
    EXPECT_GE(GetMusicLoopCountOGG(id), 2);
}

TEST_F(MusicTest, LoopTimesRepeatTheSectionAndThePositionJumpsBack) {
    const uint32_t id = Load(SectionedMusic());
    SetMusicLoopTimesOGG(id, 10, 20);
    PlayMusicOGG(id, 1);
    float before = 0.0f, after = 0.0f;
    double jumpedAt = -1.0;
    const Mix mix = RunFrames(33.0, [&](double t) {
        const float now = GetMusicPositionOGG(id);
        if (jumpedAt < 0 && now < before) {
            jumpedAt = t;
            after = now;
        }
        if (jumpedAt < 0) before = now;
    });
    EXPECT_NEAR(jumpedAt, 20.0, 0.05);
    EXPECT_NEAR(before, 20.0f, 0.05f);
    EXPECT_NEAR(after, 10.0f, 0.02f);
    EXPECT_NEAR(mix.Frequency(5.0, 9.5), 300.0, 1.0);
    EXPECT_NEAR(mix.Frequency(20.5, 29.5), 600.0, 1.0) << "the end of the file is never reached";
    EXPECT_NEAR(mix.Frequency(30.5, 32.5), 600.0, 1.0);
    EXPECT_GE(GetMusicLoopCountOGG(id), 2);
    EXPECT_EQ(GetMusicPlayingOGG(id), 1);
}

TEST_F(MusicTest, LoopTimesAreCheckedAndNegativesMeanUnset) {
    const uint32_t id = Load(ToneMusic("m.ogg", 300, 1.0));
    OrbixMusicOGG* music = Audio().musicIds.Find(id);
    SetMusicLoopTimesOGG(id, 2, 8);
    SetMusicLoopTimesOGG(id, 20, 10);
    EXPECT_EQ(GetLastErrorText(),
              "Failed to set OGG loop times, end time must be greater than start time, or equal to -1 to play to "
              "the end");
    EXPECT_FLOAT_EQ(music->LoopStart(), 2.0f);
    EXPECT_FLOAT_EQ(music->LoopEnd(), 8.0f);
    SetMusicLoopTimesOGG(id, 20, -5);
    EXPECT_FLOAT_EQ(music->LoopStart(), 20.0f);
    EXPECT_FLOAT_EQ(music->LoopEnd(), -1.0f);
    SetMusicLoopTimesOGG(id, -3, 4);
    EXPECT_FLOAT_EQ(music->LoopStart(), -1.0f);
}

TEST_F(MusicTest, SeekingTwiceByFiveSecondsLandsAtTen) {
    const uint32_t id = Load(SectionedMusic());
    PlayMusicOGG(id);
    SeekMusicOGG(id, 5, 1);
    SeekMusicOGG(id, 5, 1);
    EXPECT_NEAR(GetMusicPositionOGG(id), 10.0f, 1e-3);
    Mix mix = RunFrames(0.5);
    EXPECT_NEAR(mix.Frequency(0.05, 0.45), 600.0, 2.0);
    EXPECT_NEAR(GetMusicPositionOGG(id), 10.5f, 0.02f);

    SeekMusicOGG(id, 3, 0);
    EXPECT_NEAR(GetMusicPositionOGG(id), 3.0f, 1e-3);
    mix = RunFrames(0.5);
    EXPECT_NEAR(mix.Frequency(0.05, 0.45), 300.0, 2.0);

    // A stopped music seeks too, and plays from there.
    StopMusicOGG(id);
    SeekMusicOGG(id, 21, 0);
    PlayMusicOGG(id);
    mix = RunFrames(0.5);
    EXPECT_NEAR(mix.Frequency(0.05, 0.45), 1200.0, 4.0);
}

TEST_F(MusicTest, PauseHoldsThePlaceAndResumeGoesOn) {
    const uint32_t id = Load(SectionedMusic());
    PlayMusicOGG(id);
    RunFrames(1.0);
    PauseMusicOGG(id);
    const float pausedAt = GetMusicPositionOGG(id);
    EXPECT_EQ(RunFrames(1.0).AudibleFrames(), 0);
    EXPECT_EQ(GetMusicPlayingOGG(id), 1) << "a paused music counts as playing";
    EXPECT_FLOAT_EQ(GetMusicPositionOGG(id), pausedAt);

    SeekMusicOGG(id, 12, 0);
    EXPECT_EQ(RunFrames(0.2).AudibleFrames(), 0) << "seeking keeps a paused music paused";
    ResumeMusicOGG(id);
    const Mix mix = RunFrames(1.0);
    EXPECT_NEAR(mix.Frequency(0.05, 0.95), 600.0, 2.0);
    EXPECT_NEAR(GetMusicPositionOGG(id), 13.0f, 0.05f);

    StopMusicOGG(id);
    EXPECT_EQ(GetMusicPlayingOGG(id), 0);
    EXPECT_FLOAT_EQ(GetMusicPositionOGG(id), 0.0f);
    EXPECT_EQ(RunFrames(0.3).AudibleFrames(), 0);
}

TEST_F(MusicTest, FocusRegainResumesOnlyWhatWasPlaying) {
    const uint32_t low = Load(ToneMusic("low.ogg", 300, 5.0));
    const uint32_t high = Load(ToneMusic("high.ogg", 1200, 5.0));
    PlayMusicOGG(low);
    PlayMusicOGG(high);
    PauseMusicOGG(high);
    RunFrames(0.5);
    AudioAppPaused();
    EXPECT_EQ(RunFrames(0.5).AudibleFrames(), 0);
    AudioAppResumed();
    const Mix mix = RunFrames(1.0);
    EXPECT_NEAR(mix.Frequency(0.05, 0.95), 300.0, 1.0);
    EXPECT_NEAR(mix.Peak(0), 0.5f, 0.05f);
    EXPECT_NEAR(GetMusicPositionOGG(low), 1.5f, 0.05f);

    // A pause asked for while the window is away still holds when it comes back.
    AudioAppPaused();
    PauseMusicOGG(low);
    AudioAppResumed();
    EXPECT_EQ(RunFrames(0.3).AudibleFrames(), 0);
}

TEST_F(MusicTest, MusicAndSystemVolumesScaleTheAmplitude) {
    SetMusicSystemVolumeOGG(50);
    const uint32_t id = Load(ToneMusic("stereo.ogg", 300, 3.0, 2));
    PlayMusicOGG(id);
    EXPECT_NEAR(RunFrames(0.5).Peak(1, 0.1), 0.25f, 0.025f);
    SetMusicVolumeOGG(id, 50);
    EXPECT_NEAR(RunFrames(0.5).Peak(1), 0.125f, 0.0125f);
    SetMusicSystemVolumeOGG(300);
    SetMusicVolumeOGG(id, 300);
    EXPECT_NEAR(RunFrames(0.5).Peak(1), 0.5f, 0.05f);
}

TEST_F(MusicTest, DeletingAPlayingMusicSilencesIt) {
    const uint32_t id = Load(ToneMusic("m.ogg", 300, 3.0));
    PlayMusicOGG(id, 1);
    RunFrames(0.2);
    DeleteMusicOGG(id);
    EXPECT_EQ(GetMusicExistsOGG(id), 0);
    EXPECT_EQ(RunFrames(0.2).AudibleFrames(), 0);
    EXPECT_EQ(Audio().engine.VoiceCount(), 0);
    DeleteMusicOGG(id);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MusicTest, LoadFailuresLeaveNoId) {
    const std::string missing = "raw:" + Folder() + "/none.ogg";
    const std::string garbage = WriteFile("garbage.ogg", std::vector<uint8_t>(3000, 0x42));
    const std::string shortFile = ToneMusic("short.ogg", 300, 0.4);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {missing, "Failed to open OGG music file: " + missing},
        {garbage, "Failed to read OGG file: " + garbage},
        {shortFile, "Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG instead"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(LoadMusicOGG(c.path), 0u);
        LoadMusicOGG(5, c.path);
        ASSERT_EQ(errors.size(), 2u) << c.message;
        EXPECT_EQ(errors[0], c.message);
        EXPECT_EQ(errors[1], c.message);
        EXPECT_EQ(GetMusicExistsOGG(5), 0);
    }
    EXPECT_EQ(Audio().musicIds.Count(), 0);
}

TEST_F(MusicTest, CommandsReportMissingAndBadIds) {
    const std::string path = ToneMusic("m.ogg", 300, 1.0);
    LoadMusicOGG(3, path);
    ASSERT_EQ(GetMusicExistsOGG(3), 1);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { LoadMusicOGG(0, path); }, "Failed to load music 0, ID must be greater than 0"},
        {[&] { LoadMusicOGG(3, path); }, "Failed to load music 3 - ID already exists"},
        {[] { PlayMusicOGG(9); }, "Failed to play music - music 9 does not exist"},
        {[] { PauseMusicOGG(9); }, "Failed to pause music - music 9 does not exist"},
        {[] { ResumeMusicOGG(9); }, "Failed to resume music - music 9 does not exist"},
        {[] { StopMusicOGG(9); }, "Failed to stop music - music 9 does not exist"},
        {[] { SeekMusicOGG(9, 1, 0); }, "Failed to seek music - music 9 does not exist"},
        {[] { SetMusicLoopCountOGG(9, 2); }, "Failed to set music loop count - music 9 does not exist"},
        {[] { SetMusicLoopTimesOGG(9, 1, 2); }, "Failed to set music loop time - music 9 does not exist"},
        {[] { SetMusicVolumeOGG(9, 50); }, "Failed to set music volume - music 9 does not exist"},
        {[] { GetMusicPlayingOGG(9); }, "Failed to get music playing - music 9 does not exist"},
        {[] { GetMusicPositionOGG(9); }, "Failed to get music position - music 9 does not exist"},
        {[] { GetMusicDurationOGG(9); }, "Failed to get music duration - music 9 does not exist"},
        {[] { GetMusicLoopCountOGG(9); }, "Failed to get music loop count - music 9 does not exist"},
    };
    for (const Case& c : cases) {
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0], c.message);
    }
    EXPECT_EQ(LoadMusicOGG(path), 100001u);
}

TEST_F(MusicTest, ResetDeletesEverySoundAndMusicAndRestoresVolumes) {
    const std::string path = ToneMusic("m.ogg", 300, 2.0);
    const uint32_t first = Load(path);
    PlayMusicOGG(first, 1);
    SetMusicSystemVolumeOGG(10);
    const std::string wav = WriteFile("s.wav", WavBytes(Sine(441, 1.0, kOutRate, 0.5), 1, kOutRate));
    const uint32_t sound = LoadSound(wav);
    PlaySound(sound, 100, 1);
    SetSoundSystemVolume(10);
    ResetAudio();
    EXPECT_EQ(GetSoundExists(sound), 0);
    EXPECT_EQ(GetMusicExistsOGG(first), 0);
    EXPECT_EQ(Audio().engine.VoiceCount(), 0);
    EXPECT_EQ(RunFrames(0.2).AudibleFrames(), 0);
    const uint32_t again = Load(path);
    EXPECT_EQ(again, first) << "automatic IDs start again";
    PlayMusicOGG(again);
    EXPECT_NEAR(RunFrames(0.5).Peak(0, 0.1), 0.5f, 0.05f);
    StopMusicOGG(again);
    EXPECT_EQ(LoadSound(wav), 1u);
    PlaySound(1);
    EXPECT_NEAR(RunFrames(0.2).Peak(0), 0.5f, 0.002f);
}

TEST_F(MusicTest, StreamingThreadKeepsMusicFed) {
    SetMusicStreaming(MusicStreaming::Thread);
    const uint32_t id = Load(SectionedMusic());
    ASSERT_TRUE(Audio().music.ThreadRunning());
    PlayMusicOGG(id);
    // Mixed faster than real time, with pauses long enough for the thread to wake.
    Mix mix;
    for (int block = 0; block < 24; ++block) {
        const size_t at = mix.samples.size();
        mix.samples.resize(at + 2 * kOutRate / 2);
        RenderAudio(mix.samples.data() + at, kOutRate / 2);
        UpdateAudioStreams();
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
    EXPECT_GT(mix.Peak(0, 0.0, 1.0), 0.4f);
    EXPECT_GT(mix.AudibleFrames(), mix.Frames() * 97 / 100) << "no gaps";
    EXPECT_NEAR(mix.Frequency(10.5, 11.5), 600.0, 2.0);
    EXPECT_EQ(GetMusicPlayingOGG(id), 1);
    EXPECT_NEAR(GetMusicPositionOGG(id), 12.0f, 0.6f);
}

}  // namespace
}  // namespace orbix::test

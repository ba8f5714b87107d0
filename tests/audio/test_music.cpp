// Streamed OGG music driven by the frame hook (and once by the streaming thread): passes,
// loop times, seeking, pausing, focus, volumes and the commands' messages.
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "AudioTestSupport.h"
#include "audio/AudioFrame.h"
#include "audio/AudioSystem.h"
#include "audio/OggPageCheck.h"
#include "audio/OggVorbis.h"
#include "core/ErrorReport.h"
#include <orbix/Music.h>
#include <orbix/Sound.h>

namespace orbix::test {
namespace {

constexpr int kMusicRate = 11025;
constexpr auto kDeadline = std::chrono::seconds(60); // generous: a loaded two-core machine
const std::string kOverrunWarning = "Something went wrong trying to trigger end of OGG file";

// An Ogg Vorbis file whose last page states an earlier end than its data has, as damaged or
// badly cut files do: the last page's granule position is moved back to `statedFrames`, and
// its end-of-stream flag cleared so that no decoder trims the data. Pages are "OggS", version,
// flags, granule (8 bytes), serial, sequence, checksum, segment count and lacing values, then
// the body.
struct OverrunningOgg {
    std::vector<uint8_t> bytes;
    int64_t statedFrames = 0;
    int64_t realFrames = 0;
    bool statedWithinLastPage = false; // the stated end lies inside the last page's data
};

// Where each page of a well-formed Ogg file starts, and the file's end last.
std::vector<size_t> PageStarts(const std::vector<uint8_t>& ogg) {
    std::vector<size_t> starts;
    size_t pos = 0;
    while (pos + 27 <= ogg.size() && std::memcmp(ogg.data() + pos, "OggS", 4) == 0) {
        starts.push_back(pos);
        const int segments = ogg[pos + 26];
        size_t body = 0;
        for (int i = 0; i < segments; ++i)
            body += ogg[pos + 27 + i];
        pos += 27 + segments + body;
    }
    starts.push_back(pos);
    return starts;
}

// Sets the checksum of the page at `start`, `length` bytes long, after its header was edited.
void ResealPage(std::vector<uint8_t>& ogg, size_t start, size_t length) {
    ogg_page page;
    page.header = ogg.data() + start;
    page.header_len = 27 + ogg[start + 26];
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(length) - page.header_len;
    ogg_page_checksum_set(&page);
}

OverrunningOgg StateAnEarlierEnd(std::vector<uint8_t> ogg, int64_t statedFrames) {
    const std::vector<size_t> starts = PageStarts(ogg);
    const size_t last = starts[starts.size() - 2];
    const size_t previous = starts.size() > 2 ? starts[starts.size() - 3] : 0;
    auto granule = [&ogg](size_t page) {
        int64_t value;
        std::memcpy(&value, ogg.data() + page + 6, 8);
        return value;
    };
    OverrunningOgg out;
    out.realFrames = granule(last);
    out.statedFrames = statedFrames;
    out.statedWithinLastPage = granule(previous) < statedFrames && statedFrames < out.realFrames;
    std::memcpy(ogg.data() + last + 6, &statedFrames, 8);
    ogg[last + 5] &= static_cast<uint8_t>(~0x04);
    ResealPage(ogg, last, ogg.size() - last);
    out.bytes = std::move(ogg);
    return out;
}

// The file with a page of a stream no beginning page announced spliced into the middle of its
// data, as files cut and joined from two recordings have: a copy of one of its own pages with
// another serial number, sealed with a good checksum. libvorbisfile's bisecting seek copies a
// negative length inside libogg on such files.
std::vector<uint8_t> SpliceForeignPage(std::vector<uint8_t> ogg) {
    const std::vector<size_t> starts = PageStarts(ogg);
    const size_t middle = starts.size() / 2;
    std::vector<uint8_t> page(ogg.begin() + static_cast<long>(starts[middle]),
                              ogg.begin() + static_cast<long>(starts[middle + 1]));
    page[14] ^= 0x5A; // the serial number's low byte
    ResealPage(page, 0, page.size());
    ogg.insert(ogg.begin() + static_cast<long>(starts[middle + 1]), page.begin(), page.end());
    return ogg;
}

// 4.7 s of stereo: a 300 Hz tone on the left, silence on the right, so samples out of step
// would put sound on the right. Stated to end at 40000 frames, before the chunk boundaries at
// 40960 frames (streamed by the thread) and 49152 (by the frame hook): there the decoder has
// passed the stated end while still delivering data, and the end test reads on.
OverrunningOgg LeftToneOverrunning() {
    std::vector<int16_t> samples = Sine(300, 4.7, kMusicRate, 0.5, 2);
    for (size_t i = 1; i < samples.size(); i += 2)
        samples[i] = 0;
    return StateAnEarlierEnd(EncodeOgg(samples, 2, kMusicRate), 40000);
}

class MusicTest : public AudioTest {
  protected:
    // 25 s: 300 Hz until 10 s, 600 Hz until 20 s, 1200 Hz to the end, so the pitch tells
    // which part of the file is playing.
    std::string SectionedMusic() {
        return WriteFile(
            "sections.ogg",
            EncodeOgg(SegmentedSine({{10, 300}, {20, 600}, {25, 1200}}, kMusicRate, 0.5), 1, kMusicRate));
    }
    std::string ToneMusic(const char* name, double frequency, double seconds, int channels = 1) {
        return WriteFile(
            name, EncodeOgg(Sine(frequency, seconds, kMusicRate, 0.5, channels), channels, kMusicRate));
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
    MusicOGG* music = Audio().musicIds.Find(id);
    SetMusicLoopTimesOGG(id, 2, 8);
    SetMusicLoopTimesOGG(id, 20, 10);
    EXPECT_EQ(
        GetLastErrorText(),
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

TEST_F(MusicTest, MusicWithAForeignPageSeeksByDecodingToTheSamePlaces) {
    const std::vector<uint8_t> clean =
        EncodeOgg(SegmentedSine({{10, 300}, {20, 600}, {25, 1200}}, kMusicRate, 0.5), 1, kMusicRate);
    const std::string cleanPath = WriteFile("clean.ogg", clean);
    const std::string splicedPath = WriteFile("spliced.ogg", SpliceForeignPage(clean));
    EXPECT_TRUE(CheckOggPages(cleanPath.substr(4)).pagesBelongToTheirLinks);
    EXPECT_FALSE(CheckOggPages(splicedPath.substr(4)).pagesBelongToTheirLinks);
    EXPECT_FALSE(CheckOggPages(splicedPath.substr(4)).damaged) << "every page is whole";
    std::vector<uint8_t> chained = clean;
    chained.insert(chained.end(), clean.begin(), clean.end());
    EXPECT_TRUE(CheckOggPages(WriteFile("chained.ogg", chained).substr(4)).pagesBelongToTheirLinks)
        << "a second link is no splice";

    const uint32_t id = Load(splicedPath);
    PlayMusicOGG(id);
    const struct {
        float to;
        double pitch;
    } seeks[] = {{12, 600}, {3, 300}, {21, 1200}};
    for (const auto& seek : seeks) {
        SeekMusicOGG(id, seek.to, 0);
        EXPECT_NEAR(GetMusicPositionOGG(id), seek.to, 1e-3);
        const Mix mix = RunFrames(0.5);
        EXPECT_NEAR(mix.Frequency(0.05, 0.45), seek.pitch, 4.0) << "after seeking to " << seek.to;
    }
}

// Found by the music fuzzer: pages of two generated files interleaved, one stream never
// announced. The command refuses it as too short; the stream music decodes from must still
// read it to the end and seek in it without a fault.
TEST_F(MusicTest, InterleavedPagesOfTwoFilesReadAndSeekWithoutFault) {
    const std::string path = std::string(ORBIX_TEST_FIXTURES) + "/audio/fuzz/interleaved-streams.ogg";
    EXPECT_EQ(LoadMusicOGG("raw:" + path), 0u);
    EXPECT_EQ(
        GetLastErrorText(),
        "Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG instead");
    OggStream stream;
    ASSERT_TRUE(stream.Open(path));
    std::vector<uint8_t> chunk(16384);
    // The cap only keeps a fault from looping forever: the file ends long before it.
    int reads = 0;
    while (reads < 1000 && stream.Read(chunk.data(), static_cast<int>(chunk.size())) != 0)
        ++reads;
    EXPECT_LT(reads, 1000) << "the stream never reached its end";
    EXPECT_EQ(stream.Read(chunk.data(), static_cast<int>(chunk.size())), 0) << "the end stays the end";
    stream.TimeSeek(0.25);
    EXPECT_EQ(stream.PcmTell(), static_cast<int64_t>(0.25 * stream.Rate()));
    EXPECT_GT(stream.Read(chunk.data(), static_cast<int>(chunk.size())), 0);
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

    const uint64_t starts = Audio().engine.VoiceStarts();
    SeekMusicOGG(id, 12, 0);
    EXPECT_EQ(Audio().engine.VoiceStarts(), starts) << "the voice is not started even for a moment (a blip)";
    EXPECT_EQ(RunFrames(0.2).AudibleFrames(), 0) << "seeking keeps a paused music paused";
    SeekMusicOGG(id, 2, 1);
    EXPECT_EQ(Audio().engine.VoiceStarts(), starts);
    SeekMusicOGG(id, 12, 0);
    ResumeMusicOGG(id);
    EXPECT_EQ(Audio().engine.VoiceStarts(), starts + 1);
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
        {shortFile,
         "Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG instead"},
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

// A file cut short or with damaged pages still loads and plays what decodes, after one warning
// that names it; a whole file loads without a word.
TEST_F(MusicTest, DamagedOrCutShortMusicIsNamedInAWarningAndPlaysWhatDecodes) {
    const std::vector<uint8_t> whole = EncodeOgg(Sine(300, 20.0, kMusicRate, 0.5), 1, kMusicRate);
    const std::vector<size_t> pages = PageStarts(whole);
    std::vector<uint8_t> scrambled = whole;
    for (size_t i = whole.size() / 3; i < whole.size() / 2; i += 7)
        scrambled[i] ^= 0x5A;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool damaged;
    };
    const Case cases[] = {
        {"whole", whole, false},
        {"cut inside a page", {whole.begin(), whole.begin() + static_cast<long>(whole.size() * 3 / 4)}, true},
        {"cut between pages",
         {whole.begin(), whole.begin() + static_cast<long>(pages[pages.size() * 3 / 4])},
         true},
        {"damaged pages in the middle", scrambled, true},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("music.ogg", c.bytes);
        EXPECT_EQ(CheckOggPages(path.substr(4)).damaged, c.damaged) << c.name;
        messages.clear();
        const uint32_t id = LoadMusicOGG(path);
        ASSERT_NE(id, 0u) << c.name << ": " << GetLastErrorText();
        const std::vector<std::string> expected{"OGG music file " + path +
                                                " is damaged or cut short, it plays what decodes"};
        EXPECT_EQ(messages, c.damaged ? expected : std::vector<std::string>{}) << c.name;
        PlayMusicOGG(id);
        EXPECT_NEAR(RunFrames(1.0).Frequency(0.1, 0.9), 300.0, 2.0) << c.name;
        DeleteMusicOGG(id);
    }
    EXPECT_TRUE(errors.empty());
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

// Waits (up to the deadline) until the streaming thread has made `done` true.
template <class Condition> bool WaitForStreaming(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(MusicTest, StreamingThreadKeepsMusicFed) {
    SetMusicStreaming(MusicStreaming::Thread);
    const uint32_t id = Load(SectionedMusic());
    ASSERT_TRUE(Audio().music.ThreadRunning());
    PlayMusicOGG(id);
    MusicOGG* music = Audio().musicIds.Find(id);
    auto fed = [music] { return music->QueuedBuffers() == MusicOGG::kRingBuffers; };
    // Mixed faster than real time, each block once the thread has filled the ring again.
    Mix mix;
    for (int block = 0; block < 24; ++block) {
        ASSERT_TRUE(WaitForStreaming(fed)) << "the streaming thread refills the ring, block " << block;
        const size_t at = mix.samples.size();
        mix.samples.resize(at + 2 * kOutRate / 2);
        RenderAudio(mix.samples.data() + at, kOutRate / 2);
        UpdateAudioStreams();
    }
    EXPECT_GT(mix.Peak(0, 0.0, 1.0), 0.4f);
    EXPECT_GT(mix.AudibleFrames(), mix.Frames() * 97 / 100) << "no gaps";
    EXPECT_NEAR(mix.Frequency(10.5, 11.5), 600.0, 2.0);
    EXPECT_EQ(GetMusicPlayingOGG(id), 1);
    // The thread moves the position on by the time played at its next round.
    EXPECT_TRUE(WaitForStreaming([id] { return GetMusicPositionOGG(id) > 11.4f; }));
    EXPECT_NEAR(GetMusicPositionOGG(id), 12.0f, 0.6f);
}

// The streaming thread decodes with none of the locks the main thread takes: while a decode
// is held inside the decoder, the frame hook, the queries and the commands on every music,
// the one being decoded included, return at once.
TEST_F(MusicTest, MainThreadCallsReturnWhileTheStreamingThreadDecodes) {
    SetMusicStreaming(MusicStreaming::Thread);
    const uint32_t held = Load(SectionedMusic());
    const uint32_t other = Load(ToneMusic("other.ogg", 1200, 3.0));
    enum class Gate { kArmed, kHolding, kReleased, kDone };
    std::mutex lock;
    std::condition_variable changed;
    Gate gate = Gate::kArmed;
    Audio().music.SetDecodeHook([&] {
        std::unique_lock guard(lock);
        if (gate != Gate::kArmed) return;
        gate = Gate::kHolding;
        changed.notify_all();
        changed.wait_for(guard, kDeadline, [&] { return gate == Gate::kReleased; });
        gate = Gate::kDone;
        changed.notify_all();
    });
    PlayMusicOGG(held); // the thread then fills the rest of the ring
    bool holding;
    {
        std::unique_lock guard(lock);
        holding = changed.wait_for(guard, kDeadline, [&] { return gate == Gate::kHolding; });
    }
    if (holding) {
        UpdateAudioStreams();
        EXPECT_EQ(GetMusicPlayingOGG(held), 1);
        EXPECT_GE(GetMusicPositionOGG(held), 0.0f);
        SetMusicVolumeOGG(held, 80);
        SetMusicSystemVolumeOGG(90);
        PauseMusicOGG(held);
        ResumeMusicOGG(held);
        AudioAppPaused();
        AudioAppResumed();
        PlayMusicOGG(other);
        SeekMusicOGG(other, 1, 0);
        EXPECT_EQ(GetMusicPlayingOGG(other), 1);
        StopMusicOGG(other);
        StopMusicOGG(held);
        UpdateAudioStreams();
        std::unique_lock guard(lock);
        EXPECT_EQ(gate, Gate::kHolding) << "every call returned while the decode was held";
        gate = Gate::kReleased;
        changed.notify_all();
        EXPECT_TRUE(changed.wait_for(guard, kDeadline, [&] { return gate == Gate::kDone; }));
    }
    // The thread ends before the hook's state goes out of scope.
    Audio().music.SetDecodeHook({});
    SetMusicStreaming(MusicStreaming::FrameCycle);
    ASSERT_TRUE(holding) << "the streaming thread decoded";

    // The chunk decoded for the stopped music was dropped, not queued.
    EXPECT_EQ(GetMusicPlayingOGG(held), 0);
    EXPECT_EQ(RunFrames(0.5).AudibleFrames(), 0);
    PlayMusicOGG(held);
    EXPECT_NEAR(RunFrames(1.0).Frequency(0.05, 0.95), 300.0, 1.0)
        << "a stopped music plays again from the start";
}

// A stream with more data than its last page states: the test for its end reads a whole
// frame, and that frame is played next, so the rest of the data plays in step.
TEST_F(MusicTest, StreamThatRunsPastItsStatedEndPlaysOnInStep) {
    const OverrunningOgg file = LeftToneOverrunning();
    ASSERT_TRUE(file.statedWithinLastPage);
    const double stated = static_cast<double>(file.statedFrames) / kMusicRate;
    const double real = static_cast<double>(file.realFrames) / kMusicRate;
    const uint32_t id = Load(WriteFile("overrun.ogg", file.bytes));
    EXPECT_NEAR(GetMusicDurationOGG(id), stated, 1e-3);
    PlayMusicOGG(id);
    const Mix mix = RunFrames(real + 1.0);
    EXPECT_NE(std::find(messages.begin(), messages.end(), kOverrunWarning), messages.end());
    EXPECT_NEAR(mix.AudibleUntil(0.05f), real, 0.05) << "the data past the stated end plays";
    EXPECT_NEAR(mix.Frequency(stated + 0.02, real - 0.05), 300.0, 2.0);
    EXPECT_NEAR(mix.Peak(0, stated, real - 0.05), 0.5f, 0.05f);
    EXPECT_LT(mix.Peak(1), 0.05f) << "the right channel stays silent: no sample slipped";
    EXPECT_EQ(GetMusicPlayingOGG(id), 0);
    EXPECT_EQ(GetMusicLoopCountOGG(id), 1);
    EXPECT_TRUE(errors.empty());
}

// Reports made on the streaming thread reach the callbacks with no music lock held, so a
// callback may use the music commands, the music list's and the music's own locks included.
TEST_F(MusicTest, StreamingThreadReportsReachCallbacksThatUseTheMusicCommands) {
    SetMusicStreaming(MusicStreaming::Thread);
    const OverrunningOgg file = LeftToneOverrunning();
    ASSERT_TRUE(file.statedWithinLastPage);
    const uint32_t id = Load(WriteFile("overrun.ogg", file.bytes));
    std::mutex lock;
    std::condition_variable called;
    bool calledBack = false, playing = false, onStreamingThread = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    SetMessageCallback([&](const std::string& message) {
        if (message != kOverrunWarning) return;
        const bool isPlaying = GetMusicPlayingOGG(id) == 1;
        SetMusicSystemVolumeOGG(100);
        GetMusicPositionOGG(id);
        std::lock_guard guard(lock);
        calledBack = true;
        playing = isPlaying;
        onStreamingThread = std::this_thread::get_id() != mainThread;
        called.notify_all();
    });
    PlayMusicOGG(id);
    // Mixed ahead until the thread's fills reach the stated end and the callback has returned.
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    std::vector<float> block(2 * kOutRate / 4);
    std::unique_lock guard(lock);
    while (!calledBack && std::chrono::steady_clock::now() < deadline) {
        guard.unlock();
        RenderAudio(block.data(), kOutRate / 4);
        guard.lock();
        called.wait_for(guard, std::chrono::milliseconds(20), [&] { return calledBack; });
    }
    guard.unlock();
    // The thread ends before the callback's state goes out of scope.
    SetMusicStreaming(MusicStreaming::FrameCycle);
    SetMessageCallback({});
    EXPECT_TRUE(calledBack) << "the callback ran and returned";
    EXPECT_TRUE(playing);
    EXPECT_TRUE(onStreamingThread);
}

} // namespace
} // namespace orbix::test

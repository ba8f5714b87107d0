// Loading sounds: WAV chunk walking, decoded OGG sounds, saving, and every malformed
// input reported without a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "core/ErrorReport.h"
#include <orbix/Sound.h>

namespace orbix::test {
namespace {

// Checks loading by round trip: a test builds a file's bytes in memory, writes them to its folder,
// loads them through the public commands and then looks at the reports, at the bytes a save writes
// back, or at a rendered mix. The errors and messages lists gather across calls, so a test clears
// them before the load whose reports it compares. Paths given to the engine carry a "raw:" prefix,
// which has to come off before the standard library can open the same file.
class SoundFileTest : public AudioTest {
  protected:
    // The data chunk of a file the engine saved, which is always laid out at byte 44.
    std::vector<uint8_t> SavedData(uint32_t id);
};

// Six 16-bit values make 12 bytes, the length the cases state when the data chunk is honest.
const std::vector<uint8_t> kSamples = Bytes({100, -200, 300, -400, 500, -600});

std::vector<uint8_t> ReadBack(const std::string& rawPath) {
    // Dropping four characters removes "raw:", so the path must carry that prefix. A file that
    // cannot be opened yields an empty vector.
    std::ifstream in(rawPath.substr(4), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> SoundFileTest::SavedData(uint32_t id) {
    const std::string out = "raw:" + Folder() + "/saved.wav";
    SaveSound(id, out);
    const std::vector<uint8_t> file = ReadBack(out);
    // A file too short for the 44-byte header gives an empty result instead of an iterator past
    // the end, so the caller's comparison fails without a crash.
    return file.size() >= 44 ? std::vector<uint8_t>(file.begin() + 44, file.end()) : std::vector<uint8_t>{};
}

TEST_F(SoundFileTest, ChunksBeforeAndInsideTheFormatAreSkipped) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> expected;
        bool cutShort = false;
    };
    // Both of the last two cases hold 12 bytes of data. A claim of 5000 counts as cut short and is
    // announced, while 0xFFFFFFFF counts as no stated length and must load without a message.
    const Case cases[] = {
        {"plain", WavBuilder().Header().Fmt(16).Data(kSamples, 12).bytes, kSamples},
        {"LIST first",
         WavBuilder().Header().Tag("LIST").U32(6).Raw({1, 2, 3, 4, 5, 6}).Fmt(16).Data(kSamples, 12).bytes,
         kSamples},
        {"18-byte format", WavBuilder().Header().Fmt(18).Data(kSamples, 12).bytes, kSamples},
        {"chunk between format and data",
         WavBuilder().Header().Fmt(16).Tag("fact").U32(4).U32(6).Data(kSamples, 12).bytes, kSamples},
        {"data shorter than claimed", WavBuilder().Header().Fmt(16).Data(kSamples, 5000).bytes, kSamples,
         true},
        {"data of no stated length", WavBuilder().Header().Fmt(16).Data(kSamples, 0xFFFFFFFFu).bytes,
         kSamples},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("in.wav", c.file);
        messages.clear();
        LoadSound(1, path);
        ASSERT_EQ(GetSoundExists(1), 1) << c.name << ": " << GetLastErrorText();
        EXPECT_EQ(SavedData(1), c.expected) << c.name;
        const std::vector<std::string> cutShort{"Sound file " + path +
                                                " is cut short, it plays the part that is there"};
        // This runs after SavedData, so saving must not add a message either.
        EXPECT_EQ(messages, c.cutShort ? cutShort : std::vector<std::string>{}) << c.name;
        // An explicit ID that is taken is refused, so slot 1 has to be freed for the next case.
        DeleteSound(1);
    }
    // The loop leaves errors uncleared, so this one check covers all the cases.
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundFileTest, MalformedWavFilesAreReportedAndLeaveTheSlotEmpty) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* failure;
    };
    // The size 0xFFFFFFF0 would wrap a 32-bit position: the chunk's content starts at byte 20, and
    // 20 + 0xFFFFFFF0 comes to 4, back inside the file. The expected failure shows that the walk
    // must end there instead.
    const Case cases[] = {
        {"empty file", {}, " - Not a RIFF file"},
        {"cut inside the header", {'R', 'I', 'F'}, " - Not a RIFF file"},
        {"big-endian RIFX", WavBuilder().Tag("RIFX").U32(0).Tag("WAVE").bytes, " - Not a RIFF file"},
        {"not WAVE", WavBuilder().Tag("RIFF").U32(0).Tag("AVI ").bytes, " - Not a WAVE file"},
        {"no format chunk", WavBuilder().Header().Data(kSamples, 12).bytes,
         " - Unrecognised sub chunk data format, expected 'fmt '"},
        {"chunk size past the end", WavBuilder().Header().Tag("LIST").U32(0xFFFFFFF0u).Fmt(16).bytes,
         " - Unrecognised sub chunk data format, expected 'fmt '"},
        {"format chunk of 15 bytes",
         WavBuilder().Header().Tag("fmt ").U32(15).Raw(std::vector<uint8_t>(15)).bytes,
         " - sub chunk size too small"},
        {"no data chunk", WavBuilder().Header().Fmt(16).bytes, " - Could not find 'data' header"},
        {"format size past the end", WavBuilder().Header().Fmt(16).bytes, " - Could not find 'data' header"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = c.file;
        // The RIFF header takes 12 bytes and the "fmt " tag 4, so byte 16 starts the chunk size,
        // which becomes 0xFFFFFFFF.
        if (std::string(c.name) == "format size past the end") std::memset(file.data() + 16, 0xFF, 4);
        const std::string path = WriteFile("bad.wav", file);
        errors.clear();
        EXPECT_EQ(LoadSound(path), 0u) << c.name;
        // Stops the test before errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0], "Could not add sound file " + path + c.failure) << c.name;
    }
    // The loads chose their own ID, so a leftover could sit in any of the 299 slots.
    for (uint32_t id = 1; id < 300; ++id)
        ASSERT_EQ(GetSoundExists(id), 0);
}

TEST_F(SoundFileTest, MissingFileAndBackslashesInMessages) {
    EXPECT_EQ(LoadSound("raw:" + Folder() + "/none.wav"), 0u);
    EXPECT_EQ(GetLastErrorText(),
              "Could not add sound file raw:" + Folder() + "/none.wav - Could not load file");
    // The bad ID is what gets reported, not the file, and the message shows the path with forward
    // slashes.
    LoadSound(0, "sounds\\shot.wav");
    EXPECT_EQ(GetLastErrorText(), "Could not add sound file sounds/shot.wav - ID must be between 1 and 299");
}

TEST_F(SoundFileTest, UnplayableFormatLoadsButFailsToPlay) {
    constexpr uint16_t kMuLaw = 7;
    // Loading accepts a format tag it cannot play; the refusal comes from PlaySound, which must
    // leave the instance count at zero.
    LoadSound(4, WriteFile("mulaw.wav", WavBuilder().Header().Fmt(16, kMuLaw).Data(kSamples, 12).bytes));
    ASSERT_EQ(GetSoundExists(4), 1);
    EXPECT_EQ(PlaySound(4), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to create instance");
    EXPECT_EQ(GetSoundInstances(4), 0);
}

TEST_F(SoundFileTest, SavedSoundIsAWavThatLoadsBackTheSame) {
    const std::vector<int16_t> tone = Sine(440, 0.05, 22050, 0.5, 2);
    const uint32_t id = LoadSound(WriteFile("tone.wav", WavBytes(tone, 2, 22050)));
    ASSERT_NE(id, 0u);
    const std::string out = "raw:" + Folder() + "/copy.wav";
    SaveSound(id, out);
    // Compares whole files, so the saved header must match byte for byte as well as the samples.
    EXPECT_EQ(ReadBack(out), WavBytes(tone, 2, 22050));
    const uint32_t again = LoadSound(out);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(SavedData(again), Bytes(tone));

    SaveSound(0, out);
    EXPECT_EQ(GetLastErrorText(), "Could not save sound file " + out + " - ID must be between 1 and 299");
    SaveSound(77, out);
    EXPECT_EQ(GetLastErrorText(), "Could not save sound file " + out + " - ID 77 does not exist");
    // An ordinary file stands where the path needs a folder, so opening the target for writing has
    // to fail.
    SaveSound(id, "raw:" + WriteFile("file", {}).substr(4) + "/under-a-file.wav");
    EXPECT_NE(GetLastErrorText().find(" - Could not open file for writing"), std::string::npos);
}

TEST_F(SoundFileTest, OggSoundsDecodeWhole) {
    const std::vector<int16_t> tone = Sine(441, 0.5, 22050, 0.5, 2);
    const uint32_t id = LoadSoundOGG(WriteFile("tone.ogg", EncodeOgg(tone, 2, 22050)));
    ASSERT_NE(id, 0u) << GetLastErrorText();
    const std::vector<uint8_t> data = SavedData(id);
    // The tone's size counts the samples of both channels, two bytes each: 0.5 s at 22050 Hz is
    // 11025 stereo frames, or 44100 bytes.
    EXPECT_EQ(data.size(), tone.size() * 2);

    ASSERT_NE(PlaySound(id), 0u);
    const Mix mix = RunFrames(0.7);
    EXPECT_NEAR(mix.Frequency(0.05, 0.45), 441.0, 2.0);
    EXPECT_NEAR(mix.Peak(0, 0.05, 0.45), 0.5, 0.05);
    EXPECT_NEAR(mix.AudibleUntil(0.05f), 0.5, 0.02);
}

TEST_F(SoundFileTest, DamagedOggSoundsAreReportedOrKeepWhatDecodes) {
    const std::vector<uint8_t> good = EncodeOgg(Sine(300, 10.0, 22050, 0.5), 1, 22050);
    const std::string missing = "raw:" + Folder() + "/none.ogg";
    EXPECT_EQ(LoadSoundOGG(missing), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to open OGG file: " + missing);

    std::vector<uint8_t> garbage(4000);
    // A fixed formula gives the same bytes on every run, starting 11, 48, 85, which is not an Ogg
    // page.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    const std::string notOgg = WriteFile("garbage.ogg", garbage);
    EXPECT_EQ(LoadSoundOGG(notOgg), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to read OGG file: " + notOgg);

    // The first 60 bytes are genuine, so the file opens and the failure has to come from reading
    // it.
    const std::string headerOnly =
        WriteFile("header.ogg", std::vector<uint8_t>(good.begin(), good.begin() + 60));
    EXPECT_EQ(LoadSoundOGG(headerOnly), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to read OGG file: " + headerOnly);

    // Cut in the middle of the audio: what is left still plays, and only that.
    const std::vector<uint8_t> half(good.begin(), good.begin() + good.size() * 3 / 4);
    const uint32_t cut = LoadSoundOGG(WriteFile("half.ogg", half));
    ASSERT_NE(cut, 0u) << GetLastErrorText();
    const size_t cutBytes = SavedData(cut).size();
    EXPECT_GT(cutBytes, 0u);
    // The whole tone would be 10 s of mono 16-bit samples, 441000 bytes, and the cut file must
    // give less.
    EXPECT_LT(cutBytes, 10 * 22050u * 2);

    // Damaged pages fail their checksum and are dropped, never decoded into noise.
    std::vector<uint8_t> scrambled = good;
    // Changes every seventh byte of the middle third only, so the start and the end of the file
    // stay intact.
    for (size_t i = scrambled.size() / 3; i < scrambled.size() * 2 / 3; i += 7)
        scrambled[i] ^= 0x5A;
    errors.clear();
    const uint32_t damaged = LoadSoundOGG(WriteFile("scrambled.ogg", scrambled));
    // Either outcome is accepted: a refusal with exactly one error, or a sound made of what still
    // decodes.
    if (damaged == 0) {
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(errors[0].rfind("Failed to read OGG file: ", 0), 0u);
    } else {
        ASSERT_NE(PlaySound(damaged), 0u);
        // The tone peaks at 0.5, so a limit of 0.6 leaves a little room for coding error but not
        // for full-scale noise.
        EXPECT_LE(RunFrames(10.2).Peak(0), 0.6f);
    }
}

} // namespace
} // namespace orbix::test

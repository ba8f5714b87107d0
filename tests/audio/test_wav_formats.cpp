// WAV files as audio editors write them, loaded with LoadSound and played through the
// device-less mixer: every integer width, float samples, the extensible format, odd-sized
// chunks with and without their pad byte, and the formats that still cannot be played.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "AudioTestSupport.h"
#include "audio/AudioFrame.h"
#include "core/ErrorReport.h"
#include <orbix/Sound.h>

namespace orbix::test {
namespace {

// Exactly representable at every width, 8-bit included, so the mix must reproduce them.
const std::vector<float> kLeft = {0.5f, -0.25f, 0.75f, -1.0f, 0.125f, -0.5f, 0.25f, 0.0f};
// Differs from kLeft in every frame, so swapped or copied channels show up. It needs the same
// length, because Frames uses one index for both.
const std::vector<float> kRight = {-1.0f, 0.125f, -0.5f, 0.25f, 0.0f, 0.5f, -0.25f, 0.75f};

// Says how samples are stored. The tag in the format chunk is chosen separately through Layout, so
// a test can make the two disagree.
enum class Samples { kUnsigned8, kSigned16, kSigned24, kSigned32, kFloat32, kFloat64 };

int BytesOf(Samples kind) {
    switch (kind) {
    case Samples::kUnsigned8:
        return 1;
    case Samples::kSigned16:
        return 2;
    case Samples::kSigned24:
        return 3;
    case Samples::kSigned32:
    case Samples::kFloat32:
        return 4;
    case Samples::kFloat64:
        return 8;
    }
    // Every enumerator has returned by now; only a value cast from outside the enum gets here.
    return 0;
}

void PutSample(std::vector<uint8_t>& out, Samples kind, float v) {
    // Writes the lowest byte first and drops whatever lies above the requested width, so a
    // sign-extended 64-bit value is trimmed to its two's complement form.
    auto le = [&out](uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    };
    switch (kind) {
    case Samples::kUnsigned8:
        // 8-bit samples are unsigned around 128: -1 becomes 0, 0 becomes 128 and 0.75 becomes 224.
        // An input of 1.0 would give 256 and wrap to 0, so values must stay below 1.
        le(static_cast<uint64_t>(128 + v * 128), 1);
        break;
    case Samples::kSigned16:
        // The signed step is needed because converting a negative float straight to an unsigned
        // type is undefined. For -0.25 the result is -8192, stored as the bytes 00 E0.
        le(static_cast<uint64_t>(static_cast<int64_t>(v * 32768)), 2);
        break;
    case Samples::kSigned24:
        // Full scale is 2 to the power 23, so -0.25 becomes -2097152, stored as 00 00 E0.
        le(static_cast<uint64_t>(static_cast<int64_t>(v * 8388608)), 3);
        break;
    case Samples::kSigned32:
        le(static_cast<uint64_t>(static_cast<int64_t>(v * 2147483648.0)), 4);
        break;
    case Samples::kFloat32: {
        uint32_t bits;
        // Copies the bit pattern, where a cast would convert the value to an integer.
        std::memcpy(&bits, &v, 4);
        le(bits, 4);
        break;
    }
    case Samples::kFloat64: {
        // Widening a float to a double is exact, so no precision is lost before the bits are
        // taken.
        const double d = v;
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        le(bits, 8);
        break;
    }
    }
}

// Interleaved frames of kLeft (and kRight for stereo).
std::vector<uint8_t> Frames(Samples kind, int channels) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < kLeft.size(); ++i) {
        PutSample(out, kind, kLeft[i]);
        // Left goes before right within a frame. Any channel count other than 2 produces mono
        // data.
        if (channels == 2) PutSample(out, kind, kRight[i]);
    }
    return out;
}

// These three tags appear only in the cases that must load but fail to play.
constexpr uint16_t kTagAdpcm = 2;
constexpr uint16_t kTagALaw = 6;
constexpr uint16_t kTagMuLaw = 7;

// Holds what the format chunk claims, apart from the sample width, channels and rate. Left at its
// defaults it gives a plain 16-byte PCM chunk.
struct Layout {
    // Not written when subFormatTag is set, because the extensible tag takes its place.
    uint16_t tag = kWaveFormatPcm;
    uint16_t subFormatTag = 0; // makes the format extensible with this sub-format
    // Zero means that all stored bits are valid.
    uint16_t validBits = 0;
    // Has an effect only on the extensible format, which is the only one to carry a GUID.
    bool unknownGuid = false;
};

// The format chunk as editors write it: 16 bytes for plain PCM, 18 for float (cbSize 0),
// 40 for the extensible format.
WavBuilder& FormatChunk(WavBuilder& wav, const Layout& layout, Samples kind, int channels, uint32_t rate) {
    const int bits = 8 * BytesOf(kind);
    // Bytes in one frame: 24-bit stereo gives 2 * 24 / 8 = 6.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    const bool extensible = layout.subFormatTag != 0;
    const uint32_t size = extensible ? 40 : layout.tag == kWaveFormatPcm ? 16 : 18;
    wav.Tag("fmt ")
        .U32(size)
        .U16(extensible ? kWaveFormatExtensible : layout.tag)
        .U16(static_cast<uint16_t>(channels));
    wav.U32(rate).U32(rate * align).U16(align).U16(static_cast<uint16_t>(bits));
    // The size of the extension after the first 18 bytes: 0 for a chunk of 18 and 22 for one of
    // 40.
    if (size >= 18) wav.U16(static_cast<uint16_t>(size - 18));
    if (extensible) {
        // The second field is the speaker mask, with one bit set per channel: 3 has two bits for
        // stereo, 4 has one for mono.
        wav.U16(layout.validBits ? layout.validBits : static_cast<uint16_t>(bits)).U32(channels == 2 ? 3 : 4);
        // The sub-format GUID begins with the format tag. With the three fields after it and the
        // eight bytes below it comes to 16 bytes, which completes the 22-byte extension.
        wav.U16(layout.subFormatTag).U16(0).U16(0).U16(0x10);
        const std::vector<uint8_t> known = {0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        const std::vector<uint8_t> other = {0x86, 0x44, 0xC8, 0xC1, 0xCA, 0, 0, 0};
        // Only the tail differs, so the tag still names a playable format and a reader has to
        // compare the rest of the GUID to reject it.
        wav.Raw(layout.unknownGuid ? other : known);
    }
    return wav;
}

std::vector<uint8_t> WavFile(const Layout& layout, Samples kind, int channels) {
    WavBuilder wav;
    wav.Header();
    // Uses the output rate, so at rate 1 each source frame falls on exactly one output frame and
    // no interpolation blurs the comparison.
    FormatChunk(wav, layout, kind, channels, kOutRate);
    const std::vector<uint8_t> data = Frames(kind, channels);
    wav.Chunk("data", data);
    return wav.bytes;
}

class WavFormatTest : public AudioTest {
  protected:
    // Loads and plays the file, mixes exactly its frames and checks them against kLeft/kRight.
    void ExpectPlaysExactly(const std::string& name, const std::vector<uint8_t>& file, int channels) {
        // Adds the case name to failures raised inside this shared helper.
        SCOPED_TRACE(name);
        const uint32_t id = LoadSound(WriteFile("sound.wav", file));
        // An ASSERT leaves only this helper, so the caller still goes on to its next case.
        ASSERT_NE(id, 0u) << GetLastErrorText();
        ASSERT_NE(PlaySound(id), 0u) << GetLastErrorText();
        const int frames = static_cast<int>(kLeft.size());
        // Room for two stereo frames beyond the sound, 20 floats for 8 frames. The fill of 9.0
        // makes a frame the mixer did not write stand out instead of passing for silence.
        std::vector<float> out(2 * static_cast<size_t>(frames) + 4, 9.0f);
        RenderAudio(out.data(), frames + 2);
        for (int i = 0; i < frames; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], kLeft[i]) << "frame " << i;
            // A mono sound must reach both sides at full level.
            EXPECT_FLOAT_EQ(out[2 * i + 1], channels == 2 ? kRight[i] : kLeft[i]) << "frame " << i;
        }
        EXPECT_FLOAT_EQ(out[2 * frames], 0.0f) << "nothing after the sound's last frame";
        // Calling RenderAudio directly skips the per-frame housekeeping, so it has to run here
        // before the count can drop.
        UpdateSoundInstances();
        EXPECT_EQ(GetSoundInstances(id), 0) << "the instance ends with its data";
        DeleteSound(id);
    }
};

TEST_F(WavFormatTest, EveryIntegerWidthAndFloatPlaysItsSamples) {
    struct Case {
        const char* name;
        Layout layout;
        Samples kind;
    };
    // In the case of 24 valid bits in 32, the samples are still written at full 32-bit scale, so
    // the expected values hold only if the valid bit count does not change the scaling.
    const Case cases[] = {
        {"8-bit PCM", {}, Samples::kUnsigned8},
        {"16-bit PCM", {}, Samples::kSigned16},
        {"24-bit PCM", {}, Samples::kSigned24},
        {"32-bit PCM", {}, Samples::kSigned32},
        {"32-bit float", {kWaveFormatIeeeFloat}, Samples::kFloat32},
        {"extensible 16-bit PCM", {kWaveFormatPcm, kWaveFormatPcm}, Samples::kSigned16},
        {"extensible 24-bit PCM", {kWaveFormatPcm, kWaveFormatPcm}, Samples::kSigned24},
        {"extensible 24 valid bits in 32", {kWaveFormatPcm, kWaveFormatPcm, 24}, Samples::kSigned32},
        {"extensible 32-bit float", {kWaveFormatPcm, kWaveFormatIeeeFloat}, Samples::kFloat32},
    };
    for (const Case& c : cases) {
        for (int channels : {1, 2}) {
            ExpectPlaysExactly(std::string(c.name) + (channels == 1 ? " mono" : " stereo"),
                               WavFile(c.layout, c.kind, channels), channels);
        }
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WavFormatTest, WideSoundsResampleLoopAndSaveLikeSixteenBitOnes) {
    // A 24-bit tone at half the output rate, played at rate 2 with loop 2: every source frame
    // lands on an output frame, twice over.
    WavBuilder wav;
    wav.Header();
    FormatChunk(wav, {kWaveFormatPcm, kWaveFormatPcm}, Samples::kSigned24, 1, kOutRate / 2);
    wav.Chunk("data", Frames(Samples::kSigned24, 1));
    const uint32_t id = LoadSound(WriteFile("wide.wav", wav.bytes));
    ASSERT_NE(id, 0u);
    const uint32_t instance = PlaySound(id, 100, 2);
    ASSERT_NE(instance, 0u) << GetLastErrorText();
    SetSoundInstanceRate(instance, 2.0f);
    const int frames = static_cast<int>(kLeft.size());
    std::vector<float> out(4 * static_cast<size_t>(frames));
    RenderAudio(out.data(), 2 * frames);
    // Two passes of 8 frames fill 16 output frames, and the remainder maps frame 8 back to the
    // first sample.
    for (int i = 0; i < 2 * frames; ++i)
        EXPECT_FLOAT_EQ(out[2 * i], kLeft[i % frames]) << "frame " << i;

    // Saved, the file keeps its extensible format and loads back into the same sound.
    const std::string saved = "raw:" + Folder() + "/saved.wav";
    SaveSound(id, saved);
    const uint32_t again = LoadSound(saved);
    ASSERT_NE(again, 0u) << GetLastErrorText();
    // The first instance used up both its passes in the render above, so only the reloaded sound
    // is heard in the next one.
    ASSERT_NE(PlaySound(again), 0u) << GetLastErrorText();
    // At rate 1 each source frame spans two output frames; the even ones fall on the samples.
    std::vector<float> back(4 * static_cast<size_t>(frames));
    RenderAudio(back.data(), 2 * frames);
    // Two output frames of two floats each make a step of 4. The odd output frames fall between
    // samples and are not compared.
    for (int i = 0; i < frames; ++i)
        EXPECT_FLOAT_EQ(back[4 * i], kLeft[i]) << "frame " << i;
}

TEST_F(WavFormatTest, FormatsTheMixerCannotPlayLoadButFailToPlay) {
    struct Case {
        const char* name;
        Layout layout;
        Samples kind;
    };
    // Some cases use familiar tags in combinations that do not fit: a float tag on 16-bit samples,
    // or 32 valid bits claimed for 24 stored.
    const Case cases[] = {
        {"ADPCM", {kTagAdpcm}, Samples::kUnsigned8},
        {"mu-law", {kTagMuLaw}, Samples::kUnsigned8},
        {"A-law", {kTagALaw}, Samples::kUnsigned8},
        {"64-bit float", {kWaveFormatIeeeFloat}, Samples::kFloat64},
        {"16-bit float tag", {kWaveFormatIeeeFloat}, Samples::kSigned16},
        {"extensible with an unknown sub-format",
         {kWaveFormatPcm, kWaveFormatPcm, 0, true},
         Samples::kSigned16},
        {"extensible mu-law", {kWaveFormatPcm, kTagMuLaw}, Samples::kUnsigned8},
        {"more valid bits than stored", {kWaveFormatPcm, kWaveFormatPcm, 32}, Samples::kSigned24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t id = LoadSound(WriteFile("odd.wav", WavFile(c.layout, c.kind, 1)));
        ASSERT_NE(id, 0u) << GetLastErrorText();
        // Cleared after the load, so the single error expected below can come only from PlaySound.
        errors.clear();
        EXPECT_EQ(PlaySound(id), 0u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Failed to create instance");
        EXPECT_EQ(GetSoundInstances(id), 0);
        DeleteSound(id);
    }

    // An extensible tag whose format chunk has no room for the extension says nothing playable.
    const std::vector<uint8_t> data = Frames(Samples::kSigned16, 1);
    // Apart from the tag, the fields describe ordinary 16-bit mono, with 2 bytes per frame, so the
    // missing sub-format is the only reason for the refusal.
    const std::vector<uint8_t> bare = WavBuilder()
                                          .Header()
                                          .Tag("fmt ")
                                          .U32(16)
                                          .U16(kWaveFormatExtensible)
                                          .U16(1)
                                          .U32(kOutRate)
                                          .U32(2 * kOutRate)
                                          .U16(2)
                                          .U16(16)
                                          .Chunk("data", data)
                                          .bytes;
    const uint32_t id = LoadSound(WriteFile("bare.wav", bare));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(PlaySound(id), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to create instance");
}

TEST_F(WavFormatTest, OddSizedChunksAreSkippedWithOrWithoutTheirPadByte) {
    const std::vector<uint8_t> data = Frames(Samples::kSigned16, 1);
    // Seven bytes, so the chunk needs one pad byte for the next one to start on an even offset.
    const std::vector<uint8_t> odd = {'E', 'd', 'i', 't', 'o', 'r', '!'};
    // The reference return type matters: without it the lambda would return a copy, and chunks
    // chained after it would be missing from the named builder.
    auto format = [](WavBuilder& wav) -> WavBuilder& {
        return FormatChunk(wav, {}, Samples::kSigned16, 1, kOutRate);
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    WavBuilder a, b, c, d, e, f, g;
    format(a.Header().Chunk("LIST", odd)).Chunk("data", data);
    format(b.Header()).Chunk("bext", odd).Chunk("data", data);
    format(c.Header().Chunk("abcd", odd).Chunk("LIST", odd)).Chunk("wxyz", {1, 2, 3}).Chunk("data", data);
    // Passing false leaves out the pad, so the format chunk starts at 12 + 8 + 7 = 27. A reader
    // that skipped a pad regardless would look at 28 and miss the tag.
    format(d.Header().Chunk("LIST", odd, false)).Chunk("data", data);
    format(e.Header()).Chunk("INFO", odd, false).Chunk("data", data);
    // A format chunk of 19 bytes: 18 with a one-byte extra, then the pad.
    f.Header().Tag("fmt ").U32(19).U16(kWaveFormatPcm).U16(1).U32(kOutRate).U32(2 * kOutRate).U16(2).U16(16);
    // The extension size of 1 covers the byte 0x77, which makes 18 + 1 = 19, and the zero after it
    // is the pad that the stated size leaves out.
    f.U16(1).Raw({0x77, 0}).Chunk("data", data);
    // After a padded odd chunk comes one of a kind nobody knows: neither place starts a known
    // chunk, and the padded one is taken, as RIFF says.
    format(g.Header()).Chunk("abcd", odd).Chunk("wxyz", {1, 2}).Chunk("data", data);
    const Case cases[] = {
        {"padded odd LIST before the format", a.bytes},
        {"padded odd chunk between format and data", b.bytes},
        {"several padded odd chunks of unknown kinds", c.bytes},
        {"odd LIST without its pad before the format", d.bytes},
        {"odd chunk without its pad before the data", e.bytes},
        {"odd-sized format chunk", f.bytes},
        {"padded odd chunk followed by an unknown one", g.bytes},
    };
    // All seven files hold the same mono samples, so whatever surrounds the data, the mix must
    // come out the same.
    for (const Case& k : cases)
        ExpectPlaysExactly(k.name, k.file, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace orbix::test

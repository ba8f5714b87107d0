#include "WavFile.h"

#include <cstring>

namespace orbix {

namespace {

// Little-endian reader that never runs past the end: a short read yields zeros and eof.
class ByteReader {
  public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    uint64_t Position() const { return pos_; }
    uint64_t Remaining() const { return AtEnd() ? 0 : bytes_.size() - pos_; }
    void Seek(uint64_t position) { pos_ = position; }
    // Whether the four bytes at `position` are there and spell `tag`.
    bool TagAt(uint64_t position, const char* tag) const {
        return position + 4 <= bytes_.size() && std::memcmp(bytes_.data() + position, tag, 4) == 0;
    }
    bool Tag(const char* expected) {
        char tag[4] = {};
        Read(tag, 4);
        return std::memcmp(tag, expected, 4) == 0;
    }
    void ReadTag(char* tag) { Read(tag, 4); }
    uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    uint64_t Read(void* out, uint64_t count) {
        const uint64_t n = count < Remaining() ? count : Remaining();
        if (n) std::memcpy(out, bytes_.data() + pos_, n);
        if (n < count) std::memset(static_cast<uint8_t*>(out) + n, 0, count - n);
        pos_ += count;
        return n;
    }

  private:
    uint64_t Le(int width) {
        uint8_t b[4] = {};
        Read(b, width);
        uint64_t v = 0;
        for (int i = width - 1; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    }
    const std::vector<uint8_t>& bytes_;
    uint64_t pos_ = 0;
};

// The chunks RIFF WAVE files are known to carry, so a position can be tested for starting one.
constexpr const char* kKnownChunks[] = {
    "fmt ", "data", "LIST", "fact", "cue ", "plst", "JUNK", "junk", "PAD ", "FLLR", "bext", "id3 ", "ID3 ",
    "iXML", "smpl", "inst", "acid", "cart", "DISP", "PEAK", "levl", "umid", "wavl", "slnt", "ds64", "_PMX"};

bool StartsKnownChunk(const ByteReader& in, uint64_t position) {
    for (const char* id : kKnownChunks) {
        if (in.TagAt(position, id)) return true;
    }
    return false;
}

// Moves to the chunk after the one whose body starts at `body`. RIFF pads a chunk of odd size
// with one byte; some writers leave the pad out, so the unpadded position is taken when only
// it starts a known chunk.
void SkipChunk(ByteReader& in, uint64_t body, uint32_t size) {
    const uint64_t end = body + size;
    const bool padded = size % 2 == 1 && (StartsKnownChunk(in, end + 1) || !StartsKnownChunk(in, end));
    in.Seek(padded ? end + 1 : end);
}

// Walks the chunks from the current position until `id`; leaves the reader after its
// header and returns its size.
bool FindChunk(ByteReader& in, const char* id, uint32_t& size) {
    while (in.Remaining() >= 8) {
        char tag[4];
        in.ReadTag(tag);
        size = in.U32();
        if (std::memcmp(tag, id, 4) == 0) return true;
        SkipChunk(in, in.Position(), size);
    }
    return false;
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
void PutLe(std::vector<uint8_t>& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

bool ParseWav(const std::vector<uint8_t>& file, DecodedSound& sound, std::string& failure) {
    ByteReader in(file);
    if (!in.Tag("RIFF")) {
        failure = " - Not a RIFF file";
        return false;
    }
    in.U32(); // the RIFF size is not trusted
    if (!in.Tag("WAVE")) {
        failure = " - Not a WAVE file";
        return false;
    }
    uint32_t size = 0;
    if (!FindChunk(in, "fmt ", size)) {
        failure = " - Unrecognised sub chunk data format, expected 'fmt '";
        return false;
    }
    if (size <= 15) {
        failure = " - sub chunk size too small";
        return false;
    }
    const uint64_t formatBody = in.Position();
    WaveFormat& f = sound.format;
    f.formatTag = in.U16();
    f.channels = in.U16();
    f.samplesPerSec = in.U32();
    f.avgBytesPerSec = in.U32();
    f.blockAlign = in.U16();
    f.bitsPerSample = in.U16();
    f.extraSize = 0;
    // An extensible format names its sample layout in the extra bytes; other extras are skipped.
    if (f.formatTag == kWaveFormatExtensible && size >= 18u + kWaveFormatExtensibleExtraSize &&
        in.U16() >= kWaveFormatExtensibleExtraSize) {
        f.extraSize = kWaveFormatExtensibleExtraSize;
        f.validBitsPerSample = in.U16();
        f.channelMask = in.U32();
        in.Read(f.subFormat.data(), f.subFormat.size());
    }
    SkipChunk(in, formatBody, size);

    if (!FindChunk(in, "data", size)) {
        failure = " - Could not find 'data' header";
        return false;
    }
    const uint64_t available = in.Remaining() < size ? in.Remaining() : size;
    constexpr uint32_t kLengthNotKnown = 0xFFFFFFFFu;
    sound.cutShort = available < size && size != kLengthNotKnown;
    sound.data.resize(available);
    in.Read(sound.data.data(), available);
    return true;
}

std::vector<uint8_t> BuildWav(const WaveFormat& f, const std::vector<uint8_t>& data) {
    // An extensible format keeps its extra bytes, so the file reads back as the same format.
    const bool extensible = f.extraSize == kWaveFormatExtensibleExtraSize;
    const uint32_t formatSize = extensible ? 18u + kWaveFormatExtensibleExtraSize : 16u;
    std::vector<uint8_t> out;
    out.reserve(data.size() + 28 + formatSize);
    const uint32_t size = static_cast<uint32_t>(data.size());
    PutTag(out, "RIFF");
    PutLe(out, size + 20 + formatSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, formatSize, 4);
    PutLe(out, f.formatTag, 2);
    PutLe(out, f.channels, 2);
    PutLe(out, f.samplesPerSec, 4);
    PutLe(out, f.avgBytesPerSec, 4);
    PutLe(out, f.blockAlign, 2);
    PutLe(out, f.bitsPerSample, 2);
    if (extensible) {
        PutLe(out, f.extraSize, 2);
        PutLe(out, f.validBitsPerSample, 2);
        PutLe(out, f.channelMask, 4);
        out.insert(out.end(), f.subFormat.begin(), f.subFormat.end());
    }
    PutTag(out, "data");
    PutLe(out, size, 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace orbix

#include "OggVorbis.h"

#include <vorbis/vorbisfile.h>

#include "OggPageCheck.h"

#include <algorithm>
#include <cstring>

namespace orbix {

namespace {

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

size_t MemRead(void* out, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    const size_t left = f->bytes->size() - f->pos;
    size_t n = size * count;
    if (n > left) n = left;
    if (n) std::memcpy(out, f->bytes->data() + f->pos, n);
    f->pos += n;
    return size ? n / size : 0;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(f->pos);
    if (whence == SEEK_END) base = static_cast<int64_t>(f->bytes->size());
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(f->bytes->size())) return -1;
    f->pos = static_cast<size_t>(target);
    return 0;
}

long MemTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

// Keeps a corrupt length field from asking for an absurd allocation.
constexpr int64_t kMaxDecodedBytes = int64_t(1) << 30;
constexpr int64_t kUsualExpansion = 16;
constexpr int kDecodeChunkBytes = 65536;
constexpr int kMaxFailedReads = 64;

} // namespace

WaveFormat Pcm16Format(int channels, int rate) {
    WaveFormat f;
    f.formatTag = kWaveFormatPcm;
    f.channels = static_cast<uint16_t>(channels);
    f.samplesPerSec = static_cast<uint32_t>(rate);
    f.bitsPerSample = 16;
    f.blockAlign = static_cast<uint16_t>(channels * 2);
    f.avgBytesPerSec = f.blockAlign * f.samplesPerSec;
    return f;
}

bool DecodeOggWhole(const std::vector<uint8_t>& file, DecodedSound& sound) {
    MemoryFile source{&file};
    OggVorbis_File vf;
    const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    const int64_t frames = ov_pcm_total(&vf, -1);
    const int64_t frameBytes = info ? int64_t{info->channels} * 2 : 0;
    // Compared before multiplying: a hostile last page can declare any 64-bit length.
    if (frameBytes <= 0 || frames <= 0 || frames > kMaxDecodedBytes / frameBytes) {
        ov_clear(&vf);
        return false;
    }
    const int64_t bytes = frames * frameBytes;
    sound.format = Pcm16Format(info->channels, static_cast<int>(info->rate));
    // The declared length comes from the last page's position, which a damaged or hostile file
    // can set to anything; the buffer grows with what really decodes instead, and starts at
    // what a Vorbis stream of this file's size usually holds.
    sound.data.clear();
    sound.data.reserve(
        static_cast<size_t>(std::min<int64_t>(bytes, static_cast<int64_t>(file.size()) * kUsualExpansion)));
    std::vector<uint8_t> chunk(kDecodeChunkBytes);
    int section = 0;
    while (static_cast<int64_t>(sound.data.size()) < bytes) {
        const int want = static_cast<int>(
            std::min<int64_t>(kDecodeChunkBytes, bytes - static_cast<int64_t>(sound.data.size())));
        const long got = ov_read(&vf, reinterpret_cast<char*>(chunk.data()), want, 0, 2, 1, &section);
        if (got <= 0) break;
        sound.data.insert(sound.data.end(), chunk.begin(), chunk.begin() + got);
    }
    ov_clear(&vf);
    // A damaged stream keeps only the samples that really decoded.
    sound.data.resize(sound.data.size() - sound.data.size() % sound.format.blockAlign);
    return !sound.data.empty();
}

struct OggStream::Decoder {
    OggVorbis_File vf;
};

OggStream::OggStream() : decoder_(std::make_unique<Decoder>()) {}
OggStream::~OggStream() {
    Close();
}

bool OggStream::Open(const std::string& absolutePath) {
    path_ = absolutePath;
    bisectingSeek_ = damaged_ = false;
    if (!OpenDecoder()) return false;
    const OggPageCheck pages = CheckOggPages(absolutePath);
    bisectingSeek_ = pages.pagesBelongToTheirLinks;
    damaged_ = pages.damaged;
    return true;
}

bool OggStream::OpenDecoder() {
    Close();
    open_ = ov_fopen(path_.c_str(), &decoder_->vf) == 0;
    return open_;
}

void OggStream::Close() {
    if (open_) ov_clear(&decoder_->vf);
    open_ = false;
}

int OggStream::Channels() const {
    return ov_info(&decoder_->vf, -1)->channels;
}
int OggStream::Rate() const {
    return static_cast<int>(ov_info(&decoder_->vf, -1)->rate);
}
int64_t OggStream::TotalFrames() const {
    return ov_pcm_total(&decoder_->vf, -1);
}

long OggStream::Read(uint8_t* out, int bytes) {
    int section = 0;
    return ov_read(&decoder_->vf, reinterpret_cast<char*>(out), bytes, 0, 2, 1, &section);
}

int64_t OggStream::PcmTell() const {
    return ov_pcm_tell(&decoder_->vf);
}
double OggStream::TimeTell() const {
    return ov_time_tell(&decoder_->vf);
}
void OggStream::TimeSeek(double seconds) {
    if (bisectingSeek_) {
        ov_time_seek(&decoder_->vf, seconds);
        return;
    }
    SeekByDecodingFromTheStart(seconds);
}

// For files whose pages the bisecting seek cannot be trusted with: reopen and decode up to
// the place, which only reads forward as playing does.
void OggStream::SeekByDecodingFromTheStart(double seconds) {
    if (!OpenDecoder()) return;
    const int64_t target = static_cast<int64_t>(std::max(0.0, seconds) * Rate());
    const int64_t frameBytes = int64_t{Channels()} * 2;
    std::vector<uint8_t> discard(kDecodeChunkBytes);
    // A damaged stream may report holes without ending; a run of them gives up where it is.
    for (int64_t at = 0, failures = 0; at < target && failures < kMaxFailedReads;) {
        const int want = static_cast<int>(std::min<int64_t>(kDecodeChunkBytes, (target - at) * frameBytes));
        const long got = Read(discard.data(), want);
        if (got == 0) break;
        failures = got < 0 ? failures + 1 : 0;
        if (got > 0) at = PcmTell();
    }
}

} // namespace orbix

#include "OggVorbis.h"

#include <vorbis/vorbisfile.h>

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

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

// Keeps a corrupt length field from asking for an absurd allocation.
constexpr int64_t kMaxDecodedBytes = int64_t(1) << 30;

}  // namespace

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
    const int64_t bytes = info ? frames * info->channels * 2 : -1;
    if (!info || frames <= 0 || bytes > kMaxDecodedBytes) {
        ov_clear(&vf);
        return false;
    }
    sound.format = Pcm16Format(info->channels, static_cast<int>(info->rate));
    sound.data.assign(static_cast<size_t>(bytes), 0);
    size_t filled = 0;
    int section = 0;
    while (filled < sound.data.size()) {
        const long got = ov_read(&vf, reinterpret_cast<char*>(sound.data.data() + filled),
                                 static_cast<int>(sound.data.size() - filled), 0, 2, 1, &section);
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    ov_clear(&vf);
    // A damaged stream keeps only the samples that really decoded.
    sound.data.resize(filled - filled % sound.format.blockAlign);
    return !sound.data.empty();
}

struct OggStream::Decoder {
    OggVorbis_File vf;
};

OggStream::OggStream() : decoder_(std::make_unique<Decoder>()) {}
OggStream::~OggStream() { Close(); }

bool OggStream::Open(const std::string& absolutePath) {
    Close();
    open_ = ov_fopen(absolutePath.c_str(), &decoder_->vf) == 0;
    return open_;
}

void OggStream::Close() {
    if (open_) ov_clear(&decoder_->vf);
    open_ = false;
}

int OggStream::Channels() const { return ov_info(&decoder_->vf, -1)->channels; }
int OggStream::Rate() const { return static_cast<int>(ov_info(&decoder_->vf, -1)->rate); }
int64_t OggStream::TotalFrames() const { return ov_pcm_total(&decoder_->vf, -1); }

long OggStream::Read(uint8_t* out, int bytes) {
    int section = 0;
    return ov_read(&decoder_->vf, reinterpret_cast<char*>(out), bytes, 0, 2, 1, &section);
}

int64_t OggStream::PcmTell() const { return ov_pcm_tell(&decoder_->vf); }
double OggStream::TimeTell() const { return ov_time_tell(&decoder_->vf); }
void OggStream::TimeSeek(double seconds) { ov_time_seek(&decoder_->vf, seconds); }

}  // namespace orbix

#pragma once
// Ogg Vorbis through libvorbisfile: whole sounds decoded from memory, and an open stream
// that music decodes a chunk at a time. Output is always 16-bit signed little-endian.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WavFile.h"

namespace orbix {

// False when the bytes are not a readable Vorbis stream or hold no samples.
bool DecodeOggWhole(const std::vector<uint8_t>& file, DecodedSound& sound);

class OggStream {
  public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    bool Open(const std::string& absolutePath);
    void Close();
    bool IsOpen() const { return open_; }
    // The file opened is damaged or cut short (OggPageCheck): it plays what decodes.
    bool Damaged() const { return damaged_; }

    int Channels() const;
    int Rate() const;
    int64_t TotalFrames() const;
    // Bytes decoded into `out` (at most `bytes`); 0 at the end, negative on a decoder error.
    long Read(uint8_t* out, int bytes);
    int64_t PcmTell() const;
    double TimeTell() const;
    void TimeSeek(double seconds);

  private:
    // Opens the decoder on path_ afresh; the page check of Open is not repeated.
    bool OpenDecoder();
    void SeekByDecodingFromTheStart(double seconds);

    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    bool open_ = false;
    std::string path_;
    bool bisectingSeek_ = false;
    bool damaged_ = false;
};

// PCM 16-bit format record for a decoded Vorbis stream.
WaveFormat Pcm16Format(int channels, int rate);

} // namespace orbix

// An Ogg Vorbis music file through LoadMusicOGG, then through the stream the music thread
// decodes from: every chunk to the end, a seek back and a chunk after it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzFiles.h"
#include "audio/OggVorbis.h"
#include <orbix/Music.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbix;
    const std::string path = fuzz::WriteFuzzFile("input.ogg", data, size);
    const uint32_t id = LoadMusicOGG(path);
    if (id) DeleteMusicOGG(id);

    OggStream stream;
    if (!stream.Open(fuzz::PlainPath(path))) return 0;
    stream.Channels();
    stream.Rate();
    stream.TotalFrames();
    std::vector<uint8_t> chunk(16384);
    // A stream that keeps failing without ending must not hold the reader forever.
    for (int reads = 0, failures = 0; reads < 100000 && failures < 64; ++reads) {
        const long got = stream.Read(chunk.data(), static_cast<int>(chunk.size()));
        if (got == 0) break;
        if (got < 0) ++failures;
    }
    stream.TimeSeek(0.25);
    stream.Read(chunk.data(), static_cast<int>(chunk.size()));
    stream.PcmTell();
    stream.TimeTell();
    return 0;
}

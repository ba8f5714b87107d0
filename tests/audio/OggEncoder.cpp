/*
 * Encodes 16-bit samples into a complete Ogg Vorbis stream held in a byte vector, without touching
 * a file. The three Vorbis header packets go out first, then the samples pass through libvorbis in
 * blocks of up to 4096 frames, and libogg gathers the resulting packets into pages that are
 * appended to the result. The codec and stream states are local to the call and are cleared in the
 * reverse order of their setup.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace orbix::test {

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);

    std::vector<uint8_t> out;
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out, so the audio data begins on a fresh page as the Vorbis
    // mapping for Ogg demands.
    while (ogg_stream_flush(&os, &page))
        writePage();

    // Integer division drops an incomplete last frame: 7 stereo samples give 3 frames.
    const size_t frames = samples.size() / channels;
    size_t done = 0;
    ogg_packet packet;
    while (true) {
        const size_t n = std::min<size_t>(4096, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                // Each channel has its own buffer: stereo frame 5 comes from samples 10 and 11,
                // and -32768 becomes -1.0.
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n)); // 0 marks the end
        done += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                    writePage();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page))
        writePage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace orbix::test

/*
 * Encodes two float channels into an Ogg Vorbis stream held in memory. Samples go through the
 * analysis buffer, then become blocks, packets and finally pages, which are appended to the
 * output. Three header packets go first, and an end-of-stream mark after the last chunk drains the
 * encoder.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace orbix::mediagen {

namespace {
// The page only points into memory owned by the stream, so its bytes are copied before the next
// stream call.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right,
                                     int sampleRate, float quality, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, sampleRate, quality) != 0) {
        // Only info exists at this point, so it is all that needs clearing before the throw.
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "mediagen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out even when they do not fill a page, so audio starts on a
    // fresh page as the format requires.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    // The longer channel is cut to the length of the shorter.
    const size_t total = std::min(left.size(), right.size());
    const size_t chunk = 4096;
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        size_t n = std::min(chunk, total - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(left.begin() + done, left.begin() + done + n, buffer[0]);
            std::copy(right.begin() + done, right.begin() + done + n, buffer[1]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        // One chunk may complete no block or several, so this drains whatever is ready.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // After the end mark nothing more can arrive; any partly filled page is flushed below.
        if (n == 0) finished = true;
    }
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    ogg_stream_clear(&stream);
    // The block and the dsp state refer to info, so info is cleared last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace orbix::mediagen

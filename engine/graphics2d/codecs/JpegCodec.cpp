/*
 * Decodes JPEG bytes into an RGBA PixelBuffer and encodes such a buffer back to JPEG with libjpeg.
 * Decoding goes over the bytes twice: a header pass yields the size, the buffer is allocated from
 * it, and a second pass fills it in place. The libjpeg work that can fail sits in two Run
 * functions, whose setjmp is where OnJpegError lands. Their callers own the structs, vectors and
 * buffers outside that frame and destroy the libjpeg struct on success and failure alike.
 */
#include "graphics2d/codecs/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace orbix {
namespace {

// The base member must stay first: libjpeg hands back a pointer to it, and both handlers cast that
// pointer to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    // Filled by setjmp in RunDecompress or RunCompress, and a valid jump target only while that
    // call is still running.
    jmp_buf jump;
    int code;
    bool truncated;
};

// libjpeg's default handler ends the process; ours records the code and jumps back.
void OnJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    manager->code = manager->base.msg_code;
    longjmp(manager->jump, 1);
}

// Warnings are silent, except that running out of data marks the file as truncated: libjpeg
// would otherwise pad the picture with grey and call it a success.
void OnJpegMessage(j_common_ptr info, int level) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    if (level < 0 && manager->base.msg_code == JWRN_JPEG_EOF) {
        manager->truncated = true;
        manager->code = JWRN_JPEG_EOF;
    }
}

void InstallErrorManager(JpegErrorManager& manager) {
    // Fills the whole handler table with defaults, so it has to run before the two overrides below
    // or it would undo them.
    jpeg_std_error(&manager.base);
    manager.base.error_exit = OnJpegError;
    manager.base.emit_message = OnJpegMessage;
    manager.code = 0;
    manager.truncated = false;
}

enum class Stage { kHeader, kPixels };

// Runs the decompressor; everything it touches between setjmp and longjmp is C data owned
// by the caller (the output vector is sized before any scanline is read).
int RunDecompress(jpeg_decompress_struct* cinfo, JpegErrorManager* errors, const uint8_t* data, size_t size,
                  Stage stage, PixelBuffer* out) {
    if (setjmp(errors->jump)) return -1;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // The header pass stops with the decompressor still alive; the caller reads the size from
    // cinfo and then destroys it.
    if (stage == Stage::kHeader) return 0;
    if (!DecodeSizeAcceptable(cinfo->image_width, cinfo->image_height)) return -2;
    bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    bool grey = cinfo->num_components == 1;
    // libjpeg turns YCCK into CMYK but neither of them into RGB, so four-channel files come out as
    // CMYK and the loop below converts them.
    cinfo->out_color_space = cmyk ? JCS_CMYK : (grey ? JCS_GRAYSCALE : JCS_RGB);
    jpeg_start_decompress(cinfo);
    uint32_t w = cinfo->output_width, h = cinfo->output_height;
    int comps = cinfo->output_components;
    // The buffer was sized from the earlier header pass. A different size here, or more than 4
    // bytes per pixel, would write outside its rows.
    if (out->width != w || out->height != h || comps < 1 || comps > 4) return -2;
    // Adobe writes CMYK inverted (0 = full ink), which is what almost every CMYK JPEG is.
    bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < h) {
        uint8_t* row = out->Pixel(0, cinfo->output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(cinfo, rows, 1);
        // libjpeg has packed the row at its start, so widening runs from the right. With 3
        // components and w = 2, pixel 1 moves from bytes 3-5 to 4-7 while pixel 0 still waits in
        // bytes 0-2; going left to right would overwrite pixel 1 first.
        for (uint32_t x = w; x-- > 0;) {
            const uint8_t* src = row + static_cast<size_t>(x) * comps;
            uint8_t px[4] = {0, 0, 0, 255};
            if (comps == 1) {
                px[0] = px[1] = px[2] = src[0];
            } else if (comps == 3) {
                px[0] = src[0], px[1] = src[1], px[2] = src[2];
            } else {
                int c = src[0], m = src[1], y = src[2], k = src[3];
                // Brings both conventions to 255 = no ink, so each channel is simply scaled by
                // black: c = 200 with k = 128 gives 200 * 128 / 255 = 100.
                if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                px[0] = static_cast<uint8_t>(c * k / 255);
                px[1] = static_cast<uint8_t>(m * k / 255);
                px[2] = static_cast<uint8_t>(y * k / 255);
            }
            std::memcpy(row + static_cast<size_t>(x) * 4, px, 4);
        }
    }
    jpeg_finish_decompress(cinfo);
    return 0;
}

} // namespace

bool IsJpegData(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool ReadJpegSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (!IsJpegData(data, size)) return false;
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors{};
    InstallErrorManager(errors);
    cinfo.err = &errors.base;
    bool ok = RunDecompress(&cinfo, &errors, data, size, Stage::kHeader, nullptr) == 0;
    // The outputs are written only on success; a failed read leaves the caller's values as they
    // were.
    if (ok) width = cinfo.image_width, height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

DecodeResult DecodeJpeg(const uint8_t* data, size_t size, PixelBuffer& out) {
    DecodeResult result;
    out = PixelBuffer{};
    uint32_t w = 0, h = 0;
    if (!IsJpegData(data, size)) {
        result.error = "Not a JPEG file";
        return result;
    }
    if (!ReadJpegSize(data, size, w, h) || !DecodeSizeAcceptable(w, h)) {
        result.error = "JPEG Error: invalid header";
        return result;
    }
    out.Allocate(w, h);
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors{};
    InstallErrorManager(errors);
    cinfo.err = &errors.base;
    int status = RunDecompress(&cinfo, &errors, data, size, Stage::kPixels, &out);
    jpeg_destroy_decompress(&cinfo);
    // Missing data is just a warning to libjpeg, so the decompressor can return 0 for a cut-off
    // file. Turning that into -1 reports the recorded end-of-data code and drops the padded
    // picture.
    if (status == 0 && errors.truncated) status = -1;
    if (status != 0) {
        char text[64];
        // Status -2 comes from our own size checks, which have no libjpeg message code, so the
        // text then ends in -1.
        std::snprintf(text, sizeof(text), "JPEG Error: %d", status == -1 ? errors.code : -1);
        result.error = text;
        out = PixelBuffer{};
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

int RunCompress(jpeg_compress_struct* cinfo, JpegErrorManager* errors, const PixelBuffer* pixels, int quality,
                unsigned char** buffer, unsigned long* length, uint8_t* rowBuffer) {
    if (setjmp(errors->jump)) return -1;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, buffer, length);
    cinfo->image_width = pixels->width;
    cinfo->image_height = pixels->height;
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    // libjpeg advances next_scanline itself. Each row is repacked from 4 to 3 bytes per pixel
    // because the compressor was told to expect plain RGB.
    while (cinfo->next_scanline < pixels->height) {
        const uint8_t* src = pixels->Pixel(0, cinfo->next_scanline);
        for (uint32_t x = 0; x < pixels->width; ++x)
            std::memcpy(rowBuffer + x * 3, src + x * 4, 3);
        JSAMPROW rows[1] = {rowBuffer};
        jpeg_write_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_compress(cinfo);
    return 0;
}

} // namespace

bool EncodeJpeg(const PixelBuffer& pixels, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (pixels.Empty()) return false;
    // Allocated outside RunCompress because a longjmp out of that function would skip a vector's
    // destructor.
    std::vector<uint8_t> row(static_cast<size_t>(pixels.width) * 3);
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors{};
    InstallErrorManager(errors);
    cinfo.err = &errors.base;
    // Starting from null makes jpeg_mem_dest allocate the output itself; the finished bytes are
    // then copied into the vector.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    bool ok = RunCompress(&cinfo, &errors, &pixels, quality, &buffer, &length, row.data()) == 0;
    jpeg_destroy_compress(&cinfo);
    if (ok) out.assign(buffer, buffer + length);
    std::free(buffer);
    return ok;
}

} // namespace orbix

/*
 * Encodes raw samples or palette indices into complete PNG, JPEG and GIF files held in memory. The
 * PNG and GIF writers stream through append callbacks that find the destination vector again
 * through the library's user pointer, while libjpeg fills a buffer of its own that is copied out
 * and freed. The CRC helper lets a test patch a PNG header and still get past the checksum, so
 * that a later check is the one exercised.
 */
#include "graphics2d/ImageFileMakers.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace orbix::test {

namespace {
// libpng hands over the file piece by piece; the io pointer is the vector given to
// png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
} // namespace

std::vector<uint8_t> MakePng(const PngFileDesc& desc) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error jumps back here with a non-zero value and leaves as an exception.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("test PNG writer failed");
    png_set_write_fn(png, &out, AppendPng, nullptr);
    png_set_IHDR(png, info, desc.width, desc.height, desc.bitDepth, desc.colorType,
                 desc.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // An incomplete last triple is dropped: 7 bytes give 2 entries.
    for (size_t i = 0; i + 2 < desc.palette.size(); i += 3)
        palette.push_back({desc.palette[i], desc.palette[i + 1], desc.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // The alpha list may be shorter than the palette; PNG treats the remaining entries as opaque.
    if (!desc.paletteAlpha.empty())
        png_set_tRNS(png, info, desc.paletteAlpha.data(), static_cast<int>(desc.paletteAlpha.size()),
                     nullptr);
    png_write_info(png, info);
    // Rows are packed to whole bytes: 3 pixels of 4-bit grey are 12 bits and take 2 bytes. The
    // samples must hold height times this many bytes.
    size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(desc.height);
    for (int y = 0; y < desc.height; ++y)
        rows[y] = const_cast<png_bytep>(desc.samples.data() + y * rowBytes);
    // Takes the whole picture at once, so libpng can pick out the Adam7 passes itself; interlaced
    // samples are still given in plain row order.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// chunkStart is the offset of the chunk's length field. The CRC covers the type and the data but
// not the length: for IHDR at 8 with 13 data bytes it runs over 17 bytes from 12 and is stored
// big-endian at 29.
void FixPngChunkCrc(std::vector<uint8_t>& png, size_t chunkStart) {
    uint32_t length = (png[chunkStart] << 24) | (png[chunkStart + 1] << 16) | (png[chunkStart + 2] << 8) |
                      png[chunkStart + 3];
    uLong crc = crc32(0, png.data() + chunkStart + 4, length + 4);
    size_t at = chunkStart + 8 + length;
    png[at] = crc >> 24, png[at + 1] = crc >> 16, png[at + 2] = crc >> 8, png[at + 3] = crc;
}

std::vector<uint8_t> MakeJpeg(JpegKind kind, int width, int height, const std::vector<uint8_t>& samples) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = kind == JpegKind::kGrey ? 1 : kind == JpegKind::kCmyk ? 4 : 3;
    cinfo.in_color_space = kind == JpegKind::kGrey   ? JCS_GRAYSCALE
                           : kind == JpegKind::kCmyk ? JCS_CMYK
                                                     : JCS_RGB;
    // Picks the file's colour space from in_color_space, so that must be set before; quality and
    // progression adjust these defaults and must come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (kind == JpegKind::kProgressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    int stride = width * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and length are final once compression has finished; the memory came from malloc and
    // is the caller's to free.
    std::vector<uint8_t> out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

namespace {
// Returning the full length tells giflib that the write succeeded.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}
} // namespace

std::vector<uint8_t> MakeGif(int width, int height, const std::vector<uint8_t>& palette,
                             const std::vector<GifFrameSpec>& frames, int backgroundIndex) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    std::vector<GifColorType> colours;
    for (size_t i = 0; i + 2 < palette.size(); i += 3)
        colours.push_back({palette[i], palette[i + 1], palette[i + 2]});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    // Graphics control extensions belong to GIF89a, and the version is written with the screen
    // descriptor, so it is chosen first.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 8, backgroundIndex, map);
    for (const GifFrameSpec& f : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = f.disposal;
        gcb.DelayTime = f.delay;
        gcb.TransparentColor = f.transparentIndex;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        // A control block applies to the image that follows it, so it goes out before the
        // descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
        // Interlaced frames are written in the order their rows are stored in the file.
        std::vector<int> order;
        if (f.interlaced) {
            // For 9 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int r = start[p]; r < f.height; r += step[p])
                    order.push_back(r);
        } else {
            for (int r = 0; r < f.height; ++r)
                order.push_back(r);
        }
        for (int r : order)
            EGifPutLine(gif, const_cast<GifPixelType*>(f.indices.data() + r * f.width), f.width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

} // namespace orbix::test

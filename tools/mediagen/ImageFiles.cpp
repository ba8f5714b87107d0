/*
 * Encodes pictures as PNG or JPEG in memory and writes the bytes to disk. Both encoders return a
 * complete byte vector, so callers can store it in a file or use it directly. Failures reported by
 * libpng or by the file stream become exceptions.
 */
#include "ImageFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace orbix::mediagen {

namespace {
// libpng calls this repeatedly with pieces of the file; the I/O pointer is the vector handed to
// png_set_write_fn.
void AppendPngData(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// An explicit empty flush is needed because libpng replaces a null one with its default, which
// treats the I/O pointer as a FILE.
void FlushNothing(png_structp) {}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first, or the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) throw std::runtime_error("libpng could not start");
    std::vector<png_bytep> rows(image.height);
    // libpng reports errors by jumping back here with a nonzero result. The row vector is built
    // before this point, so the jump does not skip its construction and the throw still destroys
    // it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode");
    }
    png_set_write_fn(png, &out, AppendPngData, FlushNothing);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    for (int y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.At(0, y));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set beforehand; they also reset
    // the quality, so that is set afterwards.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Each row is repacked from
    // four bytes per pixel to three, so alpha is lost.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = image.At(0, cinfo.next_scanline);
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = src[x * 4 + c];
        JSAMPROW rowPtr = row.data();
        jpeg_write_scanlines(&cinfo, &rowPtr, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and size are final only after jpeg_finish_compress. The library allocated the
    // memory with malloc, hence the copy followed by free.
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!file) throw std::runtime_error("cannot write " + path);
}

void WriteImage(const std::string& path, const Image& image) {
    // The match is case-sensitive, and every other ending, or none, produces a PNG.
    bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
    WriteBytes(path, jpeg ? EncodeJpeg(image) : EncodePng(image));
}

} // namespace orbix::mediagen

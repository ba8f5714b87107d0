/*
 * Turns media files into RGBA pictures for the tests. A relative name is joined to the media
 * folder, the file is read whole into memory, and libpng or libjpeg decodes it from there, chosen
 * by extension. Both decoders deliver four bytes per pixel, top row first, so callers need not
 * care about the format. A missing file travels through as an empty byte vector and ends as a
 * picture of width 0.
 */
#include "MediaReader.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace mediatest {

std::string MediaPath(const std::string& relative) {
    return std::string(ORBIX_MEDIA_DIR) + "/" + relative;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Picture DecodePng(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture out;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    // Set last, so that a width above 0 means the pixels were fully read.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

namespace {
struct JpegError {
    // Must stay the first member: OnJpegError casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// error_exit must not return to libjpeg, and its default ends the process; the jump leads back
// into DecodeJpeg instead.
void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
} // namespace

Picture DecodeJpeg(const std::vector<uint8_t>& bytes) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    Picture out;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to come after jpeg_read_header, which sets the defaults, and before
    // jpeg_start_decompress, which acts on them.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    std::vector<uint8_t> row(static_cast<size_t>(out.width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rowPtr = row.data();
        jpeg_read_scanlines(&info, &rowPtr, 1);
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            p[0] = row[x * 3], p[1] = row[x * 3 + 1], p[2] = row[x * 3 + 2], p[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

Picture LoadPicture(const std::string& path) {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // The match is case-sensitive, and any other ending goes to the PNG decoder.
    bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    return jpeg ? DecodeJpeg(bytes) : DecodePng(bytes);
}

} // namespace mediatest

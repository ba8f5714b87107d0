/*
 * Decodes PNG bytes into an RGBA PixelBuffer and encodes one back with libpng, reading from and
 * writing to memory through callbacks. DecodePng first gets the size from ReadPngSize, allocates
 * the buffer, then starts again with a fresh read struct, since the header pass has used up the
 * first one. DecodeInto, ReadHeader and EncodeInto each set the jump target that OnPngError
 * returns to, and their callers own the libpng structs, row tables and vectors. The error text
 * travels in an ErrorSlot that libpng holds as its error pointer.
 */
#include "graphics2d/codecs/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "core/StringFormat.h"
#include "graphics2d/codecs/MemoryReader.h"

namespace orbix {
namespace {

struct ErrorSlot {
    char message[256];
};

void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // libpng expects exactly the length it asked for, so a short read must be an error; png_error
    // does not return, and the copy below then has enough bytes.
    if (length > reader->Remaining()) png_error(png, "Read past the end of the data");
    reader->Read(dest, length);
}

// libpng's default handler prints and jumps; ours keeps the text and jumps to our own frame.
void OnPngError(png_structp png, png_const_charp message) {
    auto* slot = static_cast<ErrorSlot*>(png_get_error_ptr(png));
    std::snprintf(slot->message, sizeof(slot->message), "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped: the picture is still decoded and nothing reaches the caller.
void OnPngWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a possible longjmp is plain C data: the caller owns the
// output vector, and rows are written into storage sized before any pixel is read.
int DecodeInto(png_structp png, png_infop info, MemoryReader* reader, PixelBuffer* out, png_bytep* rows,
               ErrorSlot* slot) {
    if (setjmp(png_jmpbuf(png))) return -1;
    png_set_read_fn(png, reader, ReadFromMemory);
    // Makes png_read_info fail on a side above 16384. The area needs its own check below: 10000 x
    // 10000 passes this limit but exceeds 64 Mi pixels.
    png_set_user_limits(png, kMaxDecodeSide, kMaxDecodeSide);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    if (!DecodeSizeAcceptable(w, h)) {
        std::snprintf(slot->message, sizeof(slot->message), "Image size %ux%u is not supported", w, h);
        return -1;
    }
    // Together these requests leave 8 bits per channel whatever the file holds: 16-bit samples are
    // cut down, and 1, 2 and 4-bit ones are unpacked to a byte each.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png); // palettes, low-depth grey and tRNS chunks become full channels
    png_set_interlace_handling(png);
    // Applies the requests above to info, so the colour type and row size read next describe the
    // output rows and not the file. It has to come after all of them.
    png_read_update_info(png, info);
    int colorType = png_get_color_type(png, info);
    int channels = 0;
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        channels = 1;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        channels = 2;
        break;
    case PNG_COLOR_TYPE_RGB:
        channels = 3;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        channels = 4;
        break;
    default:
        std::snprintf(slot->message, sizeof(slot->message), "Color type %d not supported", colorType);
        return -1;
    }
    // Confirms the layout the widening relies on: one byte per channel and no padding. With at
    // most 4 channels, a decoded row then fits its RGBA row.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * channels) {
        std::snprintf(slot->message, sizeof(slot->message), "Unexpected PNG row size");
        return -1;
    }
    // Decode in place at the start of the RGBA buffer, row pointers spaced by a full RGBA row,
    // then widen each row from its end so no byte is overwritten before it is read.
    if (w != out->width || h != out->height) return -1;
    uint8_t* base = out->rgba.data();
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = base + static_cast<size_t>(y) * w * 4;
    // An interlaced image visits the rows in several passes, each building on the last, so
    // widening has to wait until every pass is done.
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its pixels still fails instead of passing
    // as complete.
    png_read_end(png, nullptr);
    for (png_uint_32 y = 0; y < h; ++y) {
        uint8_t* row = base + static_cast<size_t>(y) * w * 4;
        // With 2 channels and w = 3, pixel 2 moves from bytes 4-5 to 8-11, then pixel 1 from 2-3
        // to 4-7, then pixel 0 from 0-1 to 0-3.
        for (png_uint_32 x = w; x-- > 0;) {
            const uint8_t* src = row + static_cast<size_t>(x) * channels;
            uint8_t px[4];
            switch (channels) {
            case 1:
                px[0] = px[1] = px[2] = src[0];
                px[3] = 255;
                break;
            case 2:
                px[0] = px[1] = px[2] = src[0];
                px[3] = src[1];
                break;
            case 3:
                px[0] = src[0];
                px[1] = src[1];
                px[2] = src[2];
                px[3] = 255;
                break;
            default:
                std::memcpy(px, src, 4);
                break;
            }
            std::memcpy(row + static_cast<size_t>(x) * 4, px, 4);
        }
    }
    return 0;
}

// Reads the header into `w`, `h`; -1 on any error.
int ReadHeader(png_structp png, png_infop info, MemoryReader* reader, png_uint_32* w, png_uint_32* h) {
    // The jump target belongs to the png struct and to this stack frame, so each function that
    // calls into libpng has to set its own.
    if (setjmp(png_jmpbuf(png))) return -1;
    png_set_read_fn(png, reader, ReadFromMemory);
    png_set_user_limits(png, kMaxDecodeSide, kMaxDecodeSide);
    png_read_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    return 0;
}

} // namespace

bool IsPngData(const uint8_t* data, size_t size) {
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool ReadPngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (!IsPngData(data, size)) return false;
    ErrorSlot slot{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &slot, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size, 0};
    png_uint_32 w = 0, h = 0;
    bool ok = info && ReadHeader(png, info, &reader, &w, &h) == 0;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    // A header that fails to parse stores 0 x 0 here, while data without the PNG signature returns
    // earlier and leaves both outputs untouched.
    width = w;
    height = h;
    return ok;
}

DecodeResult DecodePng(const uint8_t* data, size_t size, PixelBuffer& out) {
    DecodeResult result;
    out = PixelBuffer{};
    uint32_t w = 0, h = 0;
    if (!ReadPngSize(data, size, w, h)) {
        result.error = IsPngData(data, size) ? "Invalid PNG header" : "Not a PNG file";
        return result;
    }
    // ReadPngSize limits each side but not the area, so the pixel count is checked here, before
    // the allocation.
    if (!DecodeSizeAcceptable(w, h)) {
        result.error = Format("Image size %ux%u is not supported", w, h);
        return result;
    }
    out.Allocate(w, h);
    ErrorSlot slot{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &slot, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    MemoryReader reader{data, size, 0};
    // Owned here and passed as a raw pointer, because a longjmp out of DecodeInto would skip the
    // destructor of a vector living there.
    std::vector<png_bytep> rows(h);
    if (png && info && DecodeInto(png, info, &reader, &out, rows.data(), &slot) == 0) {
        result.ok = true;
    } else {
        // The slot holds text when OnPngError or one of DecodeInto's own checks wrote it;
        // otherwise the fixed text stands in.
        result.error = slot.message[0] ? slot.message : "Out of memory";
        out = PixelBuffer{};
    }
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return result;
}

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The vector takes each block at once, so there is nothing to flush.
void FlushNothing(png_structp) {}

int EncodeInto(png_structp png, png_infop info, const PixelBuffer* pixels, std::vector<uint8_t>* out,
               png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return -1;
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    // 8-bit RGBA matches PixelBuffer's own layout, so its rows go out without any conversion.
    png_set_IHDR(png, info, pixels->width, pixels->height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return 0;
}

} // namespace

bool EncodePng(const PixelBuffer& pixels, std::vector<uint8_t>& out) {
    out.clear();
    // The row pointers below are computed from width and height alone, so storage smaller than
    // those claim would be read past its end.
    if (pixels.Empty() || pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4)
        return false;
    std::vector<png_bytep> rows(pixels.height);
    for (uint32_t y = 0; y < pixels.height; ++y)
        rows[y] = const_cast<png_bytep>(pixels.Pixel(0, y));
    ErrorSlot slot{};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &slot, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && EncodeInto(png, info, &pixels, &out, rows.data()) == 0;
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // A failure midway leaves the chunks written so far in the vector; clearing it means false
    // comes with no partial file.
    if (!ok) out.clear();
    return ok;
}

} // namespace orbix

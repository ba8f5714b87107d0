// A text file naming rectangles of an image (FUZZ_SUBIMAGE_SUFFIX picks the sub-image list or
// the ".atlas" file), read by LoadImage beside a small picture, then turned into the bitmap
// font's letter tables, which look sub-images up by character code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzFiles.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/codecs/PngCodec.h"
#include <orbix/Images.h>

namespace {

// A 64 x 48 picture, so rectangles can lie inside, across and beyond it.
const std::vector<uint8_t>& PictureBytes() {
    static const std::vector<uint8_t> bytes = [] {
        orbix::PixelBuffer pixels;
        pixels.Allocate(64, 48);
        for (size_t i = 0; i < pixels.rgba.size(); ++i)
            pixels.rgba[i] = static_cast<uint8_t>(i * 7);
        std::vector<uint8_t> png;
        orbix::EncodePng(pixels, png);
        return png;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbix;
    fuzz::WriteFuzzFile("font" FUZZ_SUBIMAGE_SUFFIX, data, size);
    const std::string picture = fuzz::WriteFuzzFile("font.png", PictureBytes().data(), PictureBytes().size());
    const uint32_t id = LoadImage(picture);
    if (Image* image = Images().Find(id)) {
        image->LetterTable();
        image->ExtLetterTable();
        if (!image->SubImages().empty()) DeleteImage(LoadSubImage(id, image->SubImages().front().name));
    }
    DeleteImage(id);
    return 0;
}

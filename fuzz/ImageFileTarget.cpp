// An image file through LoadImage, the way a game loads one: found through the file layer,
// decoded by the codec its extension and signature pick (FUZZ_IMAGE_EXTENSION), then deleted.
#include <cstddef>
#include <cstdint>

#include "FuzzFiles.h"
#include <orbix/Images.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbix;
    const std::string path = fuzz::WriteFuzzFile("input." FUZZ_IMAGE_EXTENSION, data, size);
    DeleteImage(LoadImage(path));
    GetImageSizeFromFile(path);
    return 0;
}

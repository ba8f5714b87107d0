// A model file through the reader the load commands use, picked by its extension
// (FUZZ_MODEL_EXTENSION: ".zmo", ".obj", or the scene importer), flat and with its hierarchy.
#include <cstddef>
#include <cstdint>

#include "FuzzFiles.h"
#include "scene3d/models/ModelReader.h"

// Allocations the importer cannot get throw std::bad_alloc, which it catches, as in the game.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbix;
    const std::string path = fuzz::WriteFuzzFile("input." FUZZ_MODEL_EXTENSION, data, size);
    for (bool withChildren : {false, true}) {
        ModelData model;
        ReadModel(path, 1.0f, withChildren, model);
    }
    return 0;
}

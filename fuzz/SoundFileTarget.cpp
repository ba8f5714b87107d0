// A sound effect file through its load command (FUZZ_SOUND_LOADER: LoadSound for WAV,
// LoadSoundOGG for Ogg Vorbis decoded whole), then deleted.
#include <cstddef>
#include <cstdint>

#include "FuzzFiles.h"
#include <orbix/Sound.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orbix;
    const uint32_t id = FUZZ_SOUND_LOADER(fuzz::WriteFuzzFile("input." FUZZ_SOUND_EXTENSION, data, size));
    if (id) DeleteSound(id);
    return 0;
}

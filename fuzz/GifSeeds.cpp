// Writes a few small GIF files into the folder given: a still picture, an animation with every
// disposal mode and a transparent colour, and an interlaced frame, so the fuzzer starts from
// inputs that reach the frame composer.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "graphics2d/ImageFileMakers.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Indices(int count, int period) {
    std::vector<uint8_t> indices(count);
    for (int i = 0; i < count; ++i)
        indices[i] = static_cast<uint8_t>(i % period);
    return indices;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 1;
    }
    using orbix::test::GifFrameSpec;
    using orbix::test::MakeGif;
    const std::string folder = argv[1];
    const std::vector<uint8_t> pal = {0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255};
    Save(folder, "still.gif", MakeGif(8, 6, pal, {{0, 0, 8, 6, Indices(48, 4)}}));
    Save(folder, "animated.gif",
         MakeGif(8, 8, pal,
                 {{0, 0, 8, 8, Indices(64, 3), 5, 1},
                  {2, 2, 4, 4, Indices(16, 4), 7, 2, 0},
                  {1, 1, 6, 6, Indices(36, 2), 9, 3},
                  {4, 0, 4, 8, Indices(32, 4), 3, 0, 2}}));
    Save(folder, "interlaced.gif", MakeGif(5, 9, pal, {{0, 0, 5, 9, Indices(45, 4), 10, 0, -1, true}}));
    return 0;
}

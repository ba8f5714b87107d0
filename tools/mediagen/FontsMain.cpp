// Writes the source of the engine's built-in font images: mediagen_fonts <out.cpp>
#include <cstdio>
#include <exception>

#include "BuiltinFontSource.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.cpp>\n", argv[0]);
        return 2;
    }
    try {
        orbix::mediagen::WriteBuiltinFontSource(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediagen_fonts: %s\n", e.what());
        return 1;
    }
    return 0;
}

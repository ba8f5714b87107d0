/*
 * Looks up pictures compiled into the program by exact, case-sensitive name in a small fixed
 * table.
 */
#include "graphics2d/BuiltinImages.h"

#include "assets/BuiltinFontImages.h"

namespace orbix {

const BuiltinImage* FindBuiltinImage(const std::string& requested) {
    static const BuiltinImage kImages[] = {
        {"ascii.png", kBuiltinAsciiPng, kBuiltinAsciiPngSize},
        {"asciiExt.png", kBuiltinAsciiExtPng, kBuiltinAsciiExtPngSize},
        {"Missing.png", nullptr, 0},
    };
    // Strips one slash at most: "/ascii.png" matches, "//ascii.png" does not.
    std::string name = !requested.empty() && requested[0] == '/' ? requested.substr(1) : requested;
    for (const BuiltinImage& image : kImages)
        if (name == image.name) return &image;
    return nullptr;
}

} // namespace orbix

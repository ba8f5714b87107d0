#pragma once
// Pictures held in the program: the default bitmap fonts and the missing-image placeholder.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orbix {

struct BuiltinImage {
    const char* name;
    const uint8_t* data; // PNG bytes; null for pictures drawn by code (the placeholder)
    size_t size;
};

// The built-in image of that name, with or without a leading "/", or null.
const BuiltinImage* FindBuiltinImage(const std::string& name);

} // namespace orbix

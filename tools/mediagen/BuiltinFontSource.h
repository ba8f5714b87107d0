#pragma once
#include <string>

namespace orbix::mediagen {

// Writes a C++ source defining the built-in font PNG byte arrays declared in
// assets/BuiltinFontImages.h. Throws std::runtime_error on failure.
void WriteBuiltinFontSource(const std::string& path);

} // namespace orbix::mediagen

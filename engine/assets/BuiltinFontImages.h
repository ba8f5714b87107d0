#pragma once

// PNG file bytes of the engine's built-in bitmap fonts, generated at build time.
namespace orbix {
extern const unsigned char kBuiltinAsciiPng[];
extern const unsigned kBuiltinAsciiPngSize;
extern const unsigned char kBuiltinAsciiExtPng[];
extern const unsigned kBuiltinAsciiExtPngSize;
} // namespace orbix

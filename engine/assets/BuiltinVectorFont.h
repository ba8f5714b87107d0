#pragma once

// The engine's built-in vector font: TrueType bytes, zlib-compressed, generated at build time.
namespace orbix {
extern const unsigned char kBuiltinVectorFontZ[];
extern const unsigned kBuiltinVectorFontZSize;
// Length of the font file once inflated.
extern const unsigned kBuiltinVectorFontSize;
} // namespace orbix

#pragma once
// Where vector fonts come from: the media folder, the system's font folders, and the
// engine's own built-in font stored zlib-compressed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orbix {

class Font;

// Opens a font from the media folder, else from the system fonts; reports and returns null
// when neither has a usable font of that name.
std::unique_ptr<Font> LoadFontFromFiles(const std::string& name);
// Absolute path of the file with this name under the system font folders, or "".
std::string FindSystemFont(const std::string& fileName);
// Inflates a compressed font file of `rawSize` bytes; reports and returns null on failure.
std::unique_ptr<Font> OpenCompressedFont(const uint8_t* data, size_t size, size_t rawSize);

// The built-in vector font, opened on first use (null when it cannot be).
Font* DefaultVectorFont();
// Whether new texts start on the built-in vector font.
void SetUseNewDefaultFonts(bool on);
bool UseNewDefaultFontsOn();
// Closes the built-in font and turns the switch off (reset and shutdown).
void ReleaseDefaultVectorFont();

} // namespace orbix

#pragma once
// Vector fonts by ID: TrueType and OpenType files loaded from the media folders or, for a
// plain file name found nowhere else, from the system's fonts. Texts use them through
// SetTextFont; without one a text draws with bitmap font images. IDs start at 100001 when
// not given.
#include <cstdint>
#include <string>

namespace orbix {

// Loads a font file; returns its ID, or 0 after reporting a name that climbs out of the font
// folders, a file found nowhere or one that is not a font.
uint32_t LoadFont(const std::string& filename);
// As above with a chosen ID; ID 0 or one in use is reported and nothing is loaded.
void LoadFont(uint32_t fontId, const std::string& filename);
// Deletes the font (a missing ID is ignored silently). Texts still drawing with it go back to
// their bitmap font images, and the deletion is reported as an error.
void DeleteFont(uint32_t fontId);
// Deletes every loaded font, as DeleteFont.
void DeleteAllFonts();
// 1 when the font exists; 0 otherwise, without a message.
int GetFontExists(uint32_t fontId);
// 1: new texts start on the built-in vector font; 0: on the default font images.
void UseNewDefaultFonts(int on);

} // namespace orbix

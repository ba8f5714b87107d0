#pragma once
// Vector font commands: fonts loaded from the media folder or the system fonts, by ID.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t LoadFont(const std::string& filename);
void LoadFont(uint32_t fontId, const std::string& filename);
// Texts still drawing with the font go back to their bitmap font images.
void DeleteFont(uint32_t fontId);
void DeleteAllFonts();
int GetFontExists(uint32_t fontId);
// 1: new texts start on the built-in vector font; 0: on the default font images.
void UseNewDefaultFonts(int on);

}  // namespace orbix

#pragma once
// The debug print: text printed during a frame is drawn over everything at the frame's end
// (top left, fixed to the screen), then cleared. Floats print with six decimals.
#include <cstdint>
#include <string>

namespace orbix {

// Adds the text or number and a line break to this frame's debug print.
void Print(const std::string& text);
void Print(int value);      // the number, as above
void Print(unsigned value); // the number, as above
void Print(float value);    // the number, as above
// Adds the text or number without a line break.
void PrintC(const std::string& text);
void PrintC(int value);      // the number, as above
void PrintC(unsigned value); // the number, as above
void PrintC(float value);    // the number, as above

// Colour of the debug print, 0-255 per channel.
void SetPrintColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255);
// Character height in virtual units; until set it follows the virtual width (width / 30).
void SetPrintSize(float size);
// Extra space between characters, in virtual units.
void SetPrintSpacing(float spacing);
// Prints with a loaded vector font; 0 or below returns to the default font images. A font ID
// that does not exist is reported and changes nothing.
void SetPrintFont(int fontId);

} // namespace orbix

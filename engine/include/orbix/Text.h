#pragma once
// Texts by ID: UTF-8 strings drawn among the sprites by depth, with a bitmap font image
// (characters above 127 from the extended font image, as Windows-1252) or a vector font from
// Fonts.h. Positions and sizes are virtual units, angles degrees unless named Rad, colours
// 0-255. A new text is white, size 4, depth 9, left-aligned at 0, 0. Character indexes count
// characters from 0; an index outside the text is ignored silently (getters give 0). A
// command given a text ID that does not exist reports "Text N does not exist" and returns 0
// or empty text.
#include <cstdint>
#include <string>

namespace orbix {

// Makes a text showing `text`; returns its ID (from 100001).
uint32_t CreateText(const std::string& text);
// As above with a chosen ID; ID 0 or one in use is reported.
void CreateText(uint32_t id, const std::string& text);
// Deletes the text and stops its tweens; a missing ID is ignored silently.
void DeleteText(uint32_t id);
// Deletes every text.
void DeleteAllText();
// Draws the text now, outside the frame's depth-sorted drawing.
void DrawText(uint32_t id);
// Replaces the string (UTF-8).
void SetTextString(uint32_t id, const std::string& text);
// Moves the text's anchor (top left, top centre or top right by alignment).
void SetTextPosition(uint32_t id, float x, float y);
void SetTextX(uint32_t id, float x); // moves only X
void SetTextY(uint32_t id, float y); // moves only Y
// Line height in virtual units (below 0 counts as 0).
void SetTextSize(uint32_t id, float size);
// Extra space between characters, in virtual units (may be negative).
void SetTextSpacing(uint32_t id, float spacing);
// Extra space between lines, in virtual units.
void SetTextLineSpacing(uint32_t id, float spacing);
// Wraps lines wider than `width` virtual units, at the last space where there is one; 0 never
// wraps, and a negative value wraps after about -width characters.
void SetTextMaxWidth(uint32_t id, float width);
// 0 left, 1 centre, 2 right of the position (other values are clamped).
void SetTextAlignment(uint32_t id, int alignment);
// Turns the text about its position, in degrees clockwise.
void SetTextAngle(uint32_t id, float degrees);
void SetTextAngleRad(uint32_t id, float radians); // in radians
// Colour of every character, 0-255 per channel (not clamped).
void SetTextColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetTextColorRed(uint32_t id, uint32_t value);   // one channel, 0-255
void SetTextColorGreen(uint32_t id, uint32_t value); // one channel, 0-255
void SetTextColorBlue(uint32_t id, uint32_t value);  // one channel, 0-255
void SetTextColorAlpha(uint32_t id, uint32_t value); // one channel, 0-255
// Drawing order among sprites and texts: higher depths are drawn first, behind lower ones.
void SetTextDepth(uint32_t id, int depth);
// 1 draws the text, 0 hides it.
void SetTextVisible(uint32_t id, int on);
// 0 opaque, 1 alpha blend (the default), 2 additive; other values are ignored.
void SetTextTransparency(uint32_t id, int mode);
// Clips the text to a rectangle in virtual units, corners in any order; all zero turns it off.
void SetTextScissor(uint32_t id, float x1, float y1, float x2, float y2);
// Records whether the text is fixed to the screen; with no view offset or zoom in the engine
// it changes nothing drawn.
void FixTextToScreen(uint32_t id, int fixed);
// Draws with a bitmap font image (0: the default one) and leaves any vector font. A missing
// image is reported.
void SetTextFontImage(uint32_t id, uint32_t imageId);
// The bitmap font image for characters above 127 (0: the default one).
void SetTextExtendedFontImage(uint32_t id, uint32_t imageId);
// The font image every text without its own uses (0: the built-in one).
void SetTextDefaultFontImage(uint32_t imageId);
// The extended font image every text without its own uses (0: the built-in one).
void SetTextDefaultExtendedFontImage(uint32_t imageId);
// Filters of the current default font images (0 nearest, 1 linear).
void SetTextDefaultMinFilter(int mode);
void SetTextDefaultMagFilter(int mode); // magnifying filter
// Draws with a loaded vector font; a missing font is reported and changes nothing.
void SetTextFont(uint32_t id, uint32_t fontId);
// 1 draws a vector font's characters bold (no effect on bitmap fonts).
void SetTextBold(uint32_t id, int bold);
// Bold for one character of a vector font.
void SetTextCharBold(uint32_t id, int index, int bold);
// Places one character relative to the text's position, in virtual units.
void SetTextCharPosition(uint32_t id, int index, float x, float y);
void SetTextCharX(uint32_t id, int index, float x); // X alone
void SetTextCharY(uint32_t id, int index, float y); // Y alone
// Turns one character about its centre.
void SetTextCharAngle(uint32_t id, int index, float degrees);
void SetTextCharAngleRad(uint32_t id, int index, float radians); // in radians
// Colour of one character, 0-255 per channel.
void SetTextCharColor(uint32_t id, int index, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetTextCharColorRed(uint32_t id, int index, uint32_t value);   // one channel, 0-255
void SetTextCharColorGreen(uint32_t id, int index, uint32_t value); // one channel, 0-255
void SetTextCharColorBlue(uint32_t id, int index, uint32_t value);  // one channel, 0-255
void SetTextCharColorAlpha(uint32_t id, int index, uint32_t value); // one channel, 0-255

// 1 when the text exists; 0 otherwise, without a message.
int GetTextExists(uint32_t id);
// The text's string (UTF-8).
std::string GetTextString(uint32_t id);
// The text's position in virtual units.
float GetTextX(uint32_t id);
float GetTextY(uint32_t id); // Y of the text
// Width of the widest line and height of all lines, in virtual units.
float GetTextTotalWidth(uint32_t id);
float GetTextTotalHeight(uint32_t id); // height of all lines
// The character and line spacing in virtual units.
float GetTextSpacing(uint32_t id);
float GetTextLineSpacing(uint32_t id); // the line spacing
// 0 left, 1 centre, 2 right.
int GetTextAlignment(uint32_t id);
int GetTextDepth(uint32_t id); // the drawing depth
// 1 when visible.
int GetTextVisible(uint32_t id);
// The text's colour channels, 0-255.
int GetTextColorRed(uint32_t id);
int GetTextColorGreen(uint32_t id); // green
int GetTextColorBlue(uint32_t id);  // blue
int GetTextColorAlpha(uint32_t id); // alpha
// One character's position relative to the text's position, in virtual units.
float GetTextCharX(uint32_t id, int index);
float GetTextCharY(uint32_t id, int index); // the character's Y
// One character's angle.
float GetTextCharAngle(uint32_t id, int index);
float GetTextCharAngleRad(uint32_t id, int index); // in radians
// One character's colour channels, 0-255.
int GetTextCharColorRed(uint32_t id, int index);
int GetTextCharColorGreen(uint32_t id, int index); // green
int GetTextCharColorBlue(uint32_t id, int index);  // blue
int GetTextCharColorAlpha(uint32_t id, int index); // alpha
// 1 when the virtual point lies inside the text's unrotated box (and its scissor).
int GetTextHitTest(uint32_t id, float x, float y);

} // namespace orbix

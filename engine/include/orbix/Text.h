#pragma once
// Text commands: bitmap-font texts and texts on vector fonts.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t CreateText(const std::string& text);
void CreateText(uint32_t id, const std::string& text);
void DeleteText(uint32_t id);
void DeleteAllText();
void DrawText(uint32_t id);
void SetTextString(uint32_t id, const std::string& text);
void SetTextPosition(uint32_t id, float x, float y);
void SetTextX(uint32_t id, float x);
void SetTextY(uint32_t id, float y);
void SetTextSize(uint32_t id, float size);
void SetTextSpacing(uint32_t id, float spacing);
void SetTextLineSpacing(uint32_t id, float spacing);
void SetTextMaxWidth(uint32_t id, float width);
void SetTextAlignment(uint32_t id, int alignment);
void SetTextAngle(uint32_t id, float degrees);
void SetTextAngleRad(uint32_t id, float radians);
void SetTextColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetTextColorRed(uint32_t id, uint32_t value);
void SetTextColorGreen(uint32_t id, uint32_t value);
void SetTextColorBlue(uint32_t id, uint32_t value);
void SetTextColorAlpha(uint32_t id, uint32_t value);
void SetTextDepth(uint32_t id, int depth);
void SetTextVisible(uint32_t id, int on);
void SetTextTransparency(uint32_t id, int mode);
void SetTextScissor(uint32_t id, float x1, float y1, float x2, float y2);
void FixTextToScreen(uint32_t id, int fixed);
void SetTextFontImage(uint32_t id, uint32_t imageId);
void SetTextExtendedFontImage(uint32_t id, uint32_t imageId);
void SetTextDefaultFontImage(uint32_t imageId);
void SetTextDefaultExtendedFontImage(uint32_t imageId);
// Filters of the current default font images (0 nearest, 1 linear).
void SetTextDefaultMinFilter(int mode);
void SetTextDefaultMagFilter(int mode);
void SetTextFont(uint32_t id, uint32_t fontId);
void SetTextBold(uint32_t id, int bold);
void SetTextCharBold(uint32_t id, int index, int bold);
void SetTextCharPosition(uint32_t id, int index, float x, float y);
void SetTextCharX(uint32_t id, int index, float x);
void SetTextCharY(uint32_t id, int index, float y);
void SetTextCharAngle(uint32_t id, int index, float degrees);
void SetTextCharAngleRad(uint32_t id, int index, float radians);
void SetTextCharColor(uint32_t id, int index, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetTextCharColorRed(uint32_t id, int index, uint32_t value);
void SetTextCharColorGreen(uint32_t id, int index, uint32_t value);
void SetTextCharColorBlue(uint32_t id, int index, uint32_t value);
void SetTextCharColorAlpha(uint32_t id, int index, uint32_t value);

int GetTextExists(uint32_t id);
std::string GetTextString(uint32_t id);
float GetTextX(uint32_t id);
float GetTextY(uint32_t id);
float GetTextTotalWidth(uint32_t id);
float GetTextTotalHeight(uint32_t id);
float GetTextSpacing(uint32_t id);
float GetTextLineSpacing(uint32_t id);
int GetTextAlignment(uint32_t id);
int GetTextDepth(uint32_t id);
int GetTextVisible(uint32_t id);
int GetTextColorRed(uint32_t id);
int GetTextColorGreen(uint32_t id);
int GetTextColorBlue(uint32_t id);
int GetTextColorAlpha(uint32_t id);
float GetTextCharX(uint32_t id, int index);
float GetTextCharY(uint32_t id, int index);
float GetTextCharAngle(uint32_t id, int index);
float GetTextCharAngleRad(uint32_t id, int index);
int GetTextCharColorRed(uint32_t id, int index);
int GetTextCharColorGreen(uint32_t id, int index);
int GetTextCharColorBlue(uint32_t id, int index);
int GetTextCharColorAlpha(uint32_t id, int index);
int GetTextHitTest(uint32_t id, float x, float y);

}  // namespace orbix

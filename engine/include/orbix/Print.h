#pragma once
// The debug print: text printed during a frame is shown over it once, then cleared.
#include <cstdint>
#include <string>

namespace orbix {

void Print(const std::string& text);
void Print(int value);
void Print(unsigned value);
void Print(float value);
void PrintC(const std::string& text);
void PrintC(int value);
void PrintC(unsigned value);
void PrintC(float value);

// Debug print appearance.
void SetPrintColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255);
void SetPrintSize(float size);
void SetPrintSpacing(float spacing);
void SetPrintFont(int fontId);

}  // namespace orbix

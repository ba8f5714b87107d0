#pragma once
// The debug print accumulator: commands append during a frame, the frame cycle shows the
// text once and empties it.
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

// Hands the frame's text to the caller and empties the accumulator.
std::string TakePrintBuffer();

}  // namespace orbix

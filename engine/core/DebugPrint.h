#pragma once
// The debug print accumulator: commands append during a frame, the frame cycle shows the
// text once and empties it.
#include <string>

#include <orbix/Print.h>

namespace orbix {

// Hands the frame's text to the caller and empties the accumulator.
std::string TakePrintBuffer();

} // namespace orbix

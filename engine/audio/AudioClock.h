#pragma once
// The seconds the audio code measures with: music positions advance by it and spare sound
// instances age by it. A monotonic clock by default; tests drive it from the mixed frames.
#include <functional>

namespace orbix {

double AudioClockSeconds();
// An empty function restores the monotonic clock.
void SetAudioClock(std::function<double()> clock);

} // namespace orbix

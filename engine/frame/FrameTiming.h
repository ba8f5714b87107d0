#pragma once
// The engine clock: seconds since the timer started, frame pacing to the sync rate
// (sleep, then spin on the counter) and the frame-time measurement at the end of Swap.
#include <orbix/Frame.h>

namespace orbix {

// Restarts the counter at zero (engine start-up).
void StartTimer();
// Re-reads the counter into Timing().now and returns it.
double RefreshNow();

// The waiting half of Swap: sleep, then spin until a whole target period has passed.
void PaceFrame();
// The measuring half of Swap: frame time (clamped to 0.2) and the smoothed rate.
void MeasureFrame();

} // namespace orbix

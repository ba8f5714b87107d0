#pragma once
// CPU time, for the engine's and the benchmarks' own cost figures. Unlike wall time it is not
// inflated when the driver's rasteriser threads or other processes take the core away.

namespace orbix {

// CPU seconds used so far by the calling thread.
double ThreadCpuSeconds();

// CPU seconds used so far by every thread of the process (the driver's included).
double ProcessCpuSeconds();

} // namespace orbix

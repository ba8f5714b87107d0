#pragma once
// Runs a yardstick program (a RawWindow loop, built beside the benchmark) as a process of its
// own and reads its figures.
#include <functional>
#include <string>
#include <vector>

namespace orbix::bench {

struct RawFigures {
    bool ran = false;
    double wallMs = 0, workMs = 0; // medians per frame
};

// `name` is the program's file name in the benchmark's own folder; `args` are numbers and
// paths the benchmark made.
RawFigures RunRawProgram(const std::string& name, const std::vector<std::string>& args);

// The figures of every round of TakeTurns; `ran` is false when any run failed.
struct RawRuns {
    bool ran = true;
    std::vector<double> wallMs, workMs;
};

// The yardstick `name` (arguments: size, warm-up frames, frames, pixels file) and the engine
// take turns `rounds` times, the yardstick first; on the last round it writes its last frame
// to `pixelsPath`. `engineRun` runs the engine's side once.
RawRuns TakeTurns(const std::string& name, int size, int warmUp, int frames, int rounds,
                  const std::string& pixelsPath, const std::function<void()>& engineRun);

} // namespace orbix::bench

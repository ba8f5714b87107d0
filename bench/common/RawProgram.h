#pragma once
// Runs a yardstick program (a RawWindow loop, built beside the benchmark) as a process of its
// own and reads its figures.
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

} // namespace orbix::bench

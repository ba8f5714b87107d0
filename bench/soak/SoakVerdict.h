#pragma once
// What an hour of the game must show: after the first pass through the boss round, memory
// stays within 5 % of where it stood then, and the engine's counts are the same at every
// equal point of a run (each return to the title).
#include <string>
#include <vector>

namespace soak {

// One minute's row.
struct MemoryRow {
    int minute = 0;
    bool afterFirstBoss = false; // the first boss round had ended before this row
    double residentMb = 0, heapMb = 0;
};

// The engine's counts at one return to the title.
struct TitleCounts {
    int run = 0;
    bool afterFirstBoss = false;
    std::vector<long> values; // in the order of the names given to the verdict
};

struct Verdict {
    bool passed = false;
    std::vector<std::string> findings; // one line per figure out of bounds; why it cannot judge
};

// `tolerance` is a fraction (0.05). Judges only rows and counts after the first boss round;
// without two minutes and two returns to the title after it, it cannot pass.
Verdict JudgeSoak(const std::vector<MemoryRow>& rows, const std::vector<TitleCounts>& titles,
                  const std::vector<std::string>& countNames, double tolerance);

} // namespace soak

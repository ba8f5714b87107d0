#pragma once
// What an hour of the game must show once the first boss round is behind it: at every equal
// point of a run (each return to the title) memory is within 5 % of the first such point and
// the engine's counts are exactly the same; and memory does not creep between those points
// (the highest minute of the soak's second half within 5 % of the highest of its first half).
#include <string>
#include <vector>

namespace soak {

// One minute's row.
struct MemoryRow {
    int minute = 0;
    bool afterFirstBoss = false; // the first boss round had ended before this row
    double residentMb = 0, heapMb = 0;
};

// Memory and the engine's counts at one return to the title.
struct TitlePoint {
    int run = 0;
    bool afterFirstBoss = false;
    double residentMb = 0, heapMb = 0;
    std::vector<long> counts; // in the order of the names given to the verdict
};

struct Verdict {
    bool passed = false;
    std::vector<std::string> findings; // one line per figure out of bounds; why it cannot judge
};

// `tolerance` is a fraction (0.05). Judges only what comes after the first boss round; without
// two returns to the title and four minutes after it, it cannot pass.
Verdict JudgeSoak(const std::vector<MemoryRow>& rows, const std::vector<TitlePoint>& titles,
                  const std::vector<std::string>& countNames, double tolerance);

} // namespace soak

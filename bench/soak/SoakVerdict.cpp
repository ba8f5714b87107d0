#include "SoakVerdict.h"

#include <cmath>
#include <cstdio>

namespace soak {
namespace {

std::string Line(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

void JudgeMemory(const std::vector<MemoryRow>& rows, double tolerance, Verdict& verdict) {
    const MemoryRow* base = nullptr;
    for (const MemoryRow& row : rows) {
        if (!row.afterFirstBoss) continue;
        if (!base) {
            base = &row;
            continue;
        }
        const struct {
            const char* name;
            double value, baseValue;
        } figures[] = {{"resident memory", row.residentMb, base->residentMb},
                       {"heap in use", row.heapMb, base->heapMb}};
        for (const auto& f : figures)
            if (std::fabs(f.value - f.baseValue) > tolerance * f.baseValue)
                verdict.findings.push_back(
                    Line("minute %d: %s %.1f MB, more than %.0f %% from %.1f MB at minute %d", row.minute,
                         f.name, f.value, tolerance * 100, f.baseValue, base->minute));
    }
    if (!base) verdict.findings.push_back("no minute after the first boss round");
}

void JudgeCounts(const std::vector<TitleCounts>& titles, const std::vector<std::string>& names,
                 Verdict& verdict) {
    const TitleCounts* base = nullptr;
    int compared = 0;
    for (const TitleCounts& title : titles) {
        if (!title.afterFirstBoss) continue;
        if (!base) {
            base = &title;
            continue;
        }
        ++compared;
        for (size_t i = 0; i < names.size() && i < title.values.size(); ++i)
            if (title.values[i] != base->values[i])
                verdict.findings.push_back(Line("run %d: %s %ld at the title, %ld after run %d", title.run,
                                                names[i].c_str(), title.values[i], base->values[i],
                                                base->run));
    }
    if (compared == 0)
        verdict.findings.push_back("fewer than two returns to the title after the first boss round");
}

} // namespace

Verdict JudgeSoak(const std::vector<MemoryRow>& rows, const std::vector<TitleCounts>& titles,
                  const std::vector<std::string>& countNames, double tolerance) {
    Verdict verdict;
    JudgeMemory(rows, tolerance, verdict);
    JudgeCounts(titles, countNames, verdict);
    verdict.passed = verdict.findings.empty();
    return verdict;
}

} // namespace soak

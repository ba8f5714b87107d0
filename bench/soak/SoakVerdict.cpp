/*
 * Judges a finished soak: JudgeSoak passes one Verdict through JudgeTitles, then JudgeCreep, and
 * it passes only if neither added a finding. Too little data is itself a finding, so a soak that
 * cannot be judged fails. Both look only at entries marked afterFirstBoss and rely on time order:
 * the first such title is the base, and the minutes are halved by position.
 */
#include "SoakVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soak {
namespace {

// The values go through C variable arguments, so each must match its format specifier and strings
// go in as c_str(). Text past 255 characters is cut off.
std::string Line(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Works both ways: with base 200 and tolerance 0.05, 190 to 210 is accepted. A base of 0 accepts
// only 0.
bool Outside(double value, double base, double tolerance) {
    return std::fabs(value - base) > tolerance * base;
}

void JudgeTitles(const std::vector<TitlePoint>& titles, const std::vector<std::string>& names,
                 double tolerance, Verdict& verdict) {
    const TitlePoint* base = nullptr;
    int compared = 0;
    for (const TitlePoint& title : titles) {
        if (!title.afterFirstBoss) continue;
        if (!base) {
            base = &title;
            continue;
        }
        ++compared;
        if (Outside(title.residentMb, base->residentMb, tolerance))
            verdict.findings.push_back(
                Line("run %d: resident memory %.1f MB at the title, %.1f MB after run %d", title.run,
                     title.residentMb, base->residentMb, base->run));
        if (Outside(title.heapMb, base->heapMb, tolerance))
            verdict.findings.push_back(Line("run %d: heap in use %.1f MB at the title, %.1f MB after run %d",
                                            title.run, title.heapMb, base->heapMb, base->run));
        // Counts must match exactly, with no tolerance. The base is read at the same index, so
        // every title must carry its counts in the same order and number.
        for (size_t i = 0; i < names.size() && i < title.counts.size(); ++i)
            if (title.counts[i] != base->counts[i])
                verdict.findings.push_back(Line("run %d: %s %ld at the title, %ld after run %d", title.run,
                                                names[i].c_str(), title.counts[i], base->counts[i],
                                                base->run));
    }
    if (compared == 0)
        verdict.findings.push_back("fewer than two returns to the title after the first boss round");
}

// Peaks rather than single minutes: a minute lands anywhere in a run, in the tunnel or in the
// boss room, so only a rising peak tells memory that is never given back.
void JudgeCreep(const std::vector<MemoryRow>& rows, double tolerance, Verdict& verdict) {
    std::vector<MemoryRow> after;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(after),
                 [](const MemoryRow& r) { return r.afterFirstBoss; });
    if (after.size() < 4) {
        verdict.findings.push_back("fewer than four minutes after the first boss round");
        return;
    }
    // With an odd number the middle row goes to the later half: 5 rows give 2 early and 3 late.
    const size_t half = after.size() / 2;
    const struct {
        const char* name;
        double MemoryRow::*field;
    } figures[] = {{"resident memory", &MemoryRow::residentMb}, {"heap in use", &MemoryRow::heapMb}};
    for (const auto& f : figures) {
        double early = 0, late = 0;
        for (size_t i = 0; i < after.size(); ++i)
            (i < half ? early : late) = std::max(i < half ? early : late, after[i].*f.field);
        // Only growth counts here: an early peak of 100 MB allows a late one up to 105 at 0.05,
        // and a falling peak passes.
        if (late > (1 + tolerance) * early)
            verdict.findings.push_back(
                Line("%s peaks at %.1f MB in minutes %d-%d, above %.1f MB in minutes %d-%d", f.name, late,
                     after[half].minute, after.back().minute, early, after.front().minute,
                     after[half - 1].minute));
    }
}

} // namespace

Verdict JudgeSoak(const std::vector<MemoryRow>& rows, const std::vector<TitlePoint>& titles,
                  const std::vector<std::string>& countNames, double tolerance) {
    Verdict verdict;
    JudgeTitles(titles, countNames, tolerance, verdict);
    JudgeCreep(rows, tolerance, verdict);
    verdict.passed = verdict.findings.empty();
    return verdict;
}

} // namespace soak

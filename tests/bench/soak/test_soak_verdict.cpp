// The soak's verdict: nothing judged before the first boss round; memory and counts compared
// between returns to the title after it; a creeping peak found between them; and no verdict
// without enough of either.
#include <gtest/gtest.h>

#include "SoakVerdict.h"

namespace soak {
namespace {

const std::vector<std::string> kNames = {"objects", "sprites"};

// One row a minute with the given resident memory (heap half of it); the boss round ends
// before minute `firstAfterBoss`.
std::vector<MemoryRow> Minutes(std::initializer_list<double> rss, int firstAfterBoss) {
    std::vector<MemoryRow> rows;
    int minute = 1;
    for (double mb : rss) {
        rows.push_back({minute, minute >= firstAfterBoss, mb, mb / 2});
        ++minute;
    }
    return rows;
}

TitlePoint Title(int run, bool afterBoss, double rss, std::vector<long> counts) {
    return {run, afterBoss, rss, rss / 2, std::move(counts)};
}

struct Case {
    const char* name;
    std::vector<MemoryRow> rows;
    std::vector<TitlePoint> titles;
    bool passes;
    const char* finding; // a part of the first finding when it fails
};

TEST(SoakVerdict, JudgesWhatComesAfterTheFirstBossRound) {
    const std::vector<MemoryRow> level = Minutes({200, 260, 300, 330, 290, 335, 300, 332}, 3);
    const std::vector<TitlePoint> flat = {Title(1, false, 200, {90, 40}), Title(2, true, 300, {120, 50}),
                                          Title(3, true, 306, {120, 50})};
    const Case cases[] = {
        // Growth before the boss is not judged; minutes swing with the run's phase but the peak holds.
        {"level after the boss", level, flat, true, ""},
        {"a peak that creeps", Minutes({300, 300, 330, 300, 350, 300}, 2), flat, false,
         "resident memory peaks at 350.0 MB in minutes 4-6, above 330.0 MB in minutes 2-3"},
        {"memory at the title past 5 %",
         level,
         {Title(2, true, 300, {120, 50}), Title(3, true, 300, {120, 50}), Title(4, true, 320, {120, 50})},
         false,
         "run 4: resident memory 320.0 MB at the title, 300.0 MB after run 2"},
        {"a count that creeps",
         level,
         {Title(2, true, 300, {120, 50}), Title(3, true, 300, {120, 50}), Title(4, true, 300, {121, 50})},
         false,
         "run 4: objects 121 at the title, 120 after run 2"},
        {"no boss round in the whole soak",
         Minutes({300, 300, 300, 300}, 99),
         {Title(1, false, 300, {1, 1}), Title(2, false, 300, {1, 1})},
         false,
         "fewer than two returns"},
        {"too short after the boss", Minutes({300, 300, 300}, 2), flat, false, "fewer than four minutes"},
    };
    for (const Case& c : cases) {
        const Verdict v = JudgeSoak(c.rows, c.titles, kNames, 0.05);
        EXPECT_EQ(v.passed, c.passes) << c.name;
        if (c.passes) {
            EXPECT_TRUE(v.findings.empty()) << c.name << ": " << v.findings.front();
            continue;
        }
        ASSERT_FALSE(v.findings.empty()) << c.name;
        EXPECT_NE(v.findings.front().find(c.finding), std::string::npos)
            << c.name << ": " << v.findings.front();
    }
}

} // namespace
} // namespace soak

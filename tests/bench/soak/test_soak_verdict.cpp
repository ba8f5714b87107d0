// The soak's verdict: memory judged from the first minute after the first boss round, counts
// compared between returns to the title after it, and no verdict without enough of either.
#include <gtest/gtest.h>

#include "SoakVerdict.h"

namespace soak {
namespace {

const std::vector<std::string> kNames = {"objects", "sprites"};

std::vector<MemoryRow> Minutes(std::initializer_list<double> rss, int firstAfterBoss) {
    std::vector<MemoryRow> rows;
    int minute = 1;
    for (double mb : rss) {
        rows.push_back({minute, minute >= firstAfterBoss, mb, mb / 2});
        ++minute;
    }
    return rows;
}

struct Case {
    const char* name;
    std::vector<MemoryRow> rows;
    std::vector<TitleCounts> titles;
    bool passes;
    const char* finding; // a part of the first finding when it fails
};

TEST(SoakVerdict, JudgesMemoryAfterTheFirstBossAndCountsAtEqualPoints) {
    const std::vector<TitleCounts> flat = {{1, false, {90, 40}}, {2, true, {120, 50}}, {3, true, {120, 50}}};
    const Case cases[] = {
        // Growth before the boss (its room is loaded) is not judged; level after it passes.
        {"level after the boss", Minutes({200, 260, 300, 301, 299, 305}, 3), flat, true, ""},
        {"slow growth past 5 %", Minutes({200, 300, 302, 310, 318}, 2), flat, false,
         "minute 5: resident memory 318.0 MB"},
        {"a drop past 5 % also counts", Minutes({300, 300, 280}, 2), flat, false, "minute 3"},
        {"a count that creeps",
         Minutes({300, 300, 300}, 2),
         {{1, true, {120, 50}}, {2, true, {120, 50}}, {3, true, {121, 50}}},
         false,
         "run 3: objects 121 at the title, 120 after run 1"},
        {"no boss round in the whole soak", Minutes({300, 300, 300}, 99), flat, false,
         "no minute after the first boss round"},
        {"one return to the title after the boss",
         Minutes({300, 300}, 1),
         {{1, false, {1, 1}}, {2, true, {1, 1}}},
         false,
         "fewer than two returns"},
    };
    for (const Case& c : cases) {
        const Verdict v = JudgeSoak(c.rows, c.titles, kNames, 0.05);
        EXPECT_EQ(v.passed, c.passes) << c.name;
        if (!c.passes) {
            ASSERT_FALSE(v.findings.empty()) << c.name;
            EXPECT_NE(v.findings.front().find(c.finding), std::string::npos)
                << c.name << ": " << v.findings.front();
        } else {
            EXPECT_TRUE(v.findings.empty()) << c.name << ": " << v.findings.front();
        }
    }
}

} // namespace
} // namespace soak

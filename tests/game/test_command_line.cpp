// The zindral command line read into its options: every flag, both ways of giving a value, and
// the arguments it refuses with the reason it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace zindral::test {
namespace {

using Arguments = std::vector<std::string>;

// One row of the accepted table. The expected result is kept as text, so a single string
// comparison checks the whole set of options and also catches a flag that was switched on without
// being asked for.
struct Accepted {
    Arguments arguments;
    std::string options; // as Describe writes them
};

// The options in a line: the window, then what else was asked for.
std::string Describe(const CommandLine& o) {
    // The size is written only for a window, so a full-screen row says nothing about the width and
    // height held in the options.
    std::string text =
        o.fullScreen ? "fullscreen"
                     : "windowed " + std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight);
    // The extras come in this fixed order, whatever the order of the arguments: --autopilot
    // --record r --windowed reads "windowed 1280x720 autopilot record=r".
    if (o.help) text += " help";
    if (o.version) text += " version";
    if (o.autopilot) text += " autopilot";
    // An empty path stands for a flag that wasn't given. The two can't be confused, because the
    // refused table expects an empty file name to be an error.
    if (!o.recordPath.empty()) text += " record=" + o.recordPath;
    if (!o.replayPath.empty()) text += " replay=" + o.replayPath;
    return text;
}

// GoogleTest prints a failing row through this operator, which it finds by argument-dependent
// lookup, so it has to stay in the same namespace as the struct.
std::ostream& operator<<(std::ostream& out, const Accepted& c) {
    for (const std::string& a : c.arguments)
        out << a << ' ';
    return out;
}

class AcceptedCommandLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, GivesTheOptions) {
    // The list holds no program name: the empty one is a valid row and gives "fullscreen".
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(Describe(parsed.options), GetParam().options);
}

// Rows are numbered by position in the test names, so a new row in the middle renumbers those
// after it. The two rows that mix --windowed with --size 800x600 show that --windowed doesn't put
// the default 1280x720 back, whichever comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedCommandLine,
    ::testing::Values(Accepted{{}, "fullscreen"}, Accepted{{"--help"}, "fullscreen help"},
                      Accepted{{"-h"}, "fullscreen help"}, Accepted{{"--version"}, "fullscreen version"},
                      Accepted{{"--fullscreen"}, "fullscreen"}, Accepted{{"--windowed"}, "windowed 1280x720"},
                      Accepted{{"--size", "800x600"}, "windowed 800x600"},
                      Accepted{{"--size=1024x768"}, "windowed 1024x768"},
                      Accepted{{"--windowed", "--size", "800x600"}, "windowed 800x600"},
                      Accepted{{"--size", "800x600", "--windowed"}, "windowed 800x600"},
                      // The limits themselves are allowed; a later --size replaces an earlier one.
                      Accepted{{"--size", "16x16384"}, "windowed 16x16384"},
                      Accepted{{"--size", "640x480", "--size", "320x200"}, "windowed 320x200"},
                      Accepted{{"--autopilot"}, "fullscreen autopilot"},
                      Accepted{{"--record", "run.txt"}, "fullscreen record=run.txt"},
                      Accepted{{"--record=dir/run one.txt"}, "fullscreen record=dir/run one.txt"},
                      Accepted{{"--replay", "/tmp/run.txt"}, "fullscreen replay=/tmp/run.txt"},
                      // A value may look like a flag: it is the value.
                      Accepted{{"--record", "--windowed"}, "fullscreen record=--windowed"},
                      Accepted{{"--autopilot", "--record", "r", "--windowed"},
                               "windowed 1280x720 autopilot record=r"},
                      Accepted{{"--replay", "r", "--size", "800x600"}, "windowed 800x600 replay=r"}));

struct Refused {
    Arguments arguments;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const Refused& c) {
    for (const std::string& a : c.arguments)
        out << a << ' ';
    return out;
}

class RefusedCommandLine : public ::testing::TestWithParam<Refused> {};

// Only the message is compared, in full; what the options hold after a refusal is left open.
TEST_P(RefusedCommandLine, SaysWhy) {
    EXPECT_EQ(ParseCommandLine(GetParam().arguments).error, GetParam().error);
}

// A std::string rather than a literal, so that each row can append its quoted value with +.
const std::string kBadSize = "--size needs WIDTHxHEIGHT, each 16 to 16384 pixels, not ";

// 15 and 16385 lie one step outside the limits, and 99999999999 doesn't fit in 32 bits, yet must
// give the same message. "-800x600" is refused as a bad size, not as an unknown argument, since
// whatever follows --size is its value. --size conflicts with --fullscreen even without
// --windowed, because it asks for a window by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    ::testing::Values(
        Refused{{"--bogus"}, "unknown argument \"--bogus\""},
        Refused{{"game.txt"}, "unknown argument \"game.txt\""}, Refused{{"-x"}, "unknown argument \"-x\""},
        Refused{{"--autopilot", "--fly"}, "unknown argument \"--fly\""},
        Refused{{"--size"}, "--size needs a value"},
        Refused{{"--windowed", "--record"}, "--record needs a value"},
        Refused{{"--replay"}, "--replay needs a value"}, Refused{{"--record="}, "--record needs a file name"},
        Refused{{"--replay", ""}, "--replay needs a file name"},
        Refused{{"--help=yes"}, "--help takes no value"},
        Refused{{"--autopilot=1"}, "--autopilot takes no value"},
        Refused{{"--size", "0x5"}, kBadSize + "\"0x5\""}, Refused{{"--size", "abc"}, kBadSize + "\"abc\""},
        Refused{{"--size", "800"}, kBadSize + "\"800\""}, Refused{{"--size", "800x"}, kBadSize + "\"800x\""},
        Refused{{"--size", "x600"}, kBadSize + "\"x600\""},
        Refused{{"--size", "-800x600"}, kBadSize + "\"-800x600\""},
        Refused{{"--size", "800x600x2"}, kBadSize + "\"800x600x2\""},
        Refused{{"--size", "800X600"}, kBadSize + "\"800X600\""},
        Refused{{"--size", " 800x600"}, kBadSize + "\" 800x600\""},
        Refused{{"--size", "15x600"}, kBadSize + "\"15x600\""},
        Refused{{"--size", "800x16385"}, kBadSize + "\"800x16385\""},
        Refused{{"--size", "99999999999x600"}, kBadSize + "\"99999999999x600\""},
        Refused{{"--fullscreen", "--windowed"}, "--fullscreen cannot be combined with --windowed or --size"},
        Refused{{"--size", "800x600", "--fullscreen"},
                "--fullscreen cannot be combined with --windowed or --size"},
        Refused{{"--record", "a", "--replay", "b"}, "--record and --replay cannot be combined"},
        Refused{{"--autopilot", "--replay", "b"},
                "--autopilot cannot be combined with --replay (a replay flies as it was "
                "recorded)"}));

// Searching backwards from position 0 can match only at the very start, so the first check is a
// prefix test. The flags after it may stand anywhere in the text, but --size, --record and
// --replay must be followed by their placeholders exactly as written here.
TEST(CommandLineUsage, NamesEveryFlag) {
    const std::string usage = Usage();
    EXPECT_EQ(usage.rfind("Usage: zindral [OPTION]...\n", 0), 0u);
    for (const char* flag : {"--help", "--version", "--windowed", "--fullscreen", "--size WxH", "--autopilot",
                             "--record FILE", "--replay FILE"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

} // namespace
} // namespace zindral::test

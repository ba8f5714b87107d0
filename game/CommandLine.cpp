/*
 * Reads the arguments in one pass from left to right and stops at the first one it cannot take.
 * Each is split into a flag and an optional value, then matched against the known flags, while two
 * local marks note which window mode was asked for. The window mode and the forbidden combinations
 * are settled only after the pass, so the order of the flags does not matter to them. When the
 * error is not empty, the options may be only partly filled.
 */
#include "CommandLine.h"

#include <charconv>
#include <optional>

namespace zindral {
namespace {

// A whole decimal number within the window's limits; nothing else around it.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and stops at the first character that is not a digit, so "800px"
    // leaves `stop` short of `end` and is refused. A number too big for an int comes back as an
    // error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return value;
}

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
// as the height, which ParseSide refuses. The options are written only when both sides are good.
bool ParseSize(std::string_view text, CommandLine& options) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    if (!width || !height) return false;
    options.windowWidth = *width;
    options.windowHeight = *height;
    return true;
}

// Flags that combine into something the game cannot do.
std::string Conflict(const CommandLine& options, bool windowedAsked, bool fullScreenAsked) {
    if (fullScreenAsked && windowedAsked) return "--fullscreen cannot be combined with --windowed or --size";
    if (!options.recordPath.empty() && !options.replayPath.empty())
        return "--record and --replay cannot be combined";
    if (options.autopilot && !options.replayPath.empty())
        return "--autopilot cannot be combined with --replay (a replay flies as it was recorded)";
    return {};
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    bool windowedAsked = false, fullScreenAsked = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> value;
        if (const size_t equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
            // The value has to be copied before the resize cuts it off. Only the first '=' splits,
            // so a file name may contain others.
            value = flag.substr(equals + 1);
            flag.resize(equals);
        }
        const bool takesValue = flag == "--size" || flag == "--record" || flag == "--replay";
        if (takesValue && !value) {
            if (i + 1 == arguments.size()) {
                parsed.error = flag + " needs a value";
                return parsed;
            }
            // The increment steps the loop past the value, which would otherwise be read again as
            // a flag.
            value = arguments[++i];
        } else if (!takesValue && value) {
            parsed.error = flag + " takes no value";
            return parsed;
        }

        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--windowed") {
            windowedAsked = true;
        } else if (flag == "--fullscreen") {
            fullScreenAsked = true;
        } else if (flag == "--autopilot") {
            options.autopilot = true;
        } else if (flag == "--size") {
            if (!ParseSize(*value, options)) {
                parsed.error = "--size needs WIDTHxHEIGHT, each " + std::to_string(kMinWindowSide) + " to " +
                               std::to_string(kMaxWindowSide) + " pixels, not \"" + *value + "\"";
                return parsed;
            }
            windowedAsked = true;
        } else if (flag == "--record" || flag == "--replay") {
            // An empty path means "no recording" or "a live game" in the options, so "--record="
            // has to be refused here rather than silently ignored.
            if (value->empty()) {
                parsed.error = flag + " needs a file name";
                return parsed;
            }
            (flag == "--record" ? options.recordPath : options.replayPath) = *value;
        } else {
            parsed.error = "unknown argument \"" + arguments[i] + "\"";
            return parsed;
        }
    }
    // With no window flag this gives full screen but leaves windowChosen false, so the settings
    // file's mode can still win. --size counts as asking for a window.
    options.fullScreen = !windowedAsked;
    options.windowChosen = windowedAsked || fullScreenAsked;
    parsed.error = Conflict(options, windowedAsked, fullScreenAsked);
    return parsed;
}

// The sizes come from the constants and a default CommandLine, so the help follows when those
// change.
std::string Usage() {
    return "Usage: zindral [OPTION]...\n"
           "Zindral, a 3D arcade game: fly the endless tunnel.\n"
           "\n"
           "  --fullscreen      full screen at the display's size (the default)\n"
           "  --windowed        a framed window, " +
           std::to_string(CommandLine{}.windowWidth) + "x" + std::to_string(CommandLine{}.windowHeight) +
           " unless --size says otherwise\n"
           "  --size WxH        a framed window of W x H pixels (each " +
           std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) +
           ")\n"
           "  --autopilot       the ship flies itself, run after run\n"
           "  --record FILE     save the player's input, frame by frame, to FILE\n"
           "  --replay FILE     play a recorded session back, then quit (Escape quits sooner)\n"
           "  -h, --help        show this help and quit\n"
           "      --version     show the version and quit\n";
}

} // namespace zindral

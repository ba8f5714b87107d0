/*
 * Stores a recording as lines of text: a header, two settings, an optional score, then one line a
 * frame, with a seed line ahead of the frame that starts a run. LoadReplay reads it strictly and
 * returns either the whole replay or an error that names the line. WriteReplay sends a finished
 * replay line by line to a callback, while ReplayWriter adds frames to a file as they are played.
 * Both writers use the same line builders, and these must stay in step with the parser.
 */
#include "ReplayFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace zindral {
namespace {

// Version 2 records the menus' keys and buttons, the steering as flown after the player's
// sensitivity and invert settings, the invert setting a recording starts with and a best run's
// score; version 1 steering would fly wrongly under those settings.
constexpr const char* kFormatName = "zindral-replay";
constexpr const char* kHeader = "zindral-replay 2";
constexpr const char* kOlderHeader = "zindral-replay 1";

// The frame's switches, one bit each in this order: the input's, then the steering's.
constexpr std::array kInputFlags = {
    &FrameInput::lostFocus,     &FrameInput::pointerPressed, &FrameInput::escapePressed,
    &FrameInput::invertPressed, &FrameInput::endBossPressed, &FrameInput::upPressed,
    &FrameInput::downPressed,   &FrameInput::leftPressed,    &FrameInput::rightPressed,
    &FrameInput::choosePressed, &FrameInput::padBackPressed, &FrameInput::padStartPressed};
// The order is part of the file format. These four take bits 12 to 15, after the input's twelve,
// so fire is 4096; inserting or moving an entry in either list changes what saved numbers mean.
constexpr std::array kSteeringFlags = {&ShipControls::fire, &ShipControls::boost, &ShipControls::brake,
                                       &ShipControls::backOff};
constexpr unsigned kFlagCount = kInputFlags.size() + kSteeringFlags.size();

// The bit moves on for every flag, set or not, which keeps the positions fixed. Escape pressed (4)
// while firing (4096) gives 4100.
unsigned PackFlags(const FrameInput& input) {
    unsigned flags = 0, bit = 1;
    for (bool FrameInput::*flag : kInputFlags)
        flags |= input.*flag ? bit : 0, bit <<= 1;
    for (bool ShipControls::*flag : kSteeringFlags)
        flags |= input.steering.*flag ? bit : 0, bit <<= 1;
    return flags;
}

void UnpackFlags(unsigned flags, FrameInput& input) {
    unsigned bit = 1;
    for (bool FrameInput::*flag : kInputFlags)
        input.*flag = (flags & bit) != 0, bit <<= 1;
    for (bool ShipControls::*flag : kSteeringFlags)
        input.steering.*flag = (flags & bit) != 0, bit <<= 1;
}

// The shortest text that reads back as exactly the same float.
std::string FloatText(float value) {
    // Room enough for any float in its shortest form, so the result's error code needs no check.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The whole text has to be the number: "12x" stops early and fails, as does a minus sign for an
// unsigned value. For floats "inf" and "nan" do parse, so ParseFrame tests for them itself.
template <typename Number> bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end;
}

// The order of the fields is the one ParseFrame reads by position.
std::string FrameLine(const FrameInput& input) {
    return "frame " + FloatText(input.frameTime) + ' ' + FloatText(input.fps) + ' ' +
           FloatText(input.pointerX) + ' ' + FloatText(input.pointerY) + ' ' + FloatText(input.steering.dx) +
           ' ' + FloatText(input.steering.dy) + ' ' + std::to_string(PackFlags(input));
}

std::string SeedLine(unsigned seed) {
    return "seed " + std::to_string(seed);
}

void WriteHeader(const Replay& replay, const std::function<void(const std::string&)>& writeLine) {
    writeLine(kHeader);
    writeLine(std::string("autopilot ") + (replay.autopilot ? "1" : "0"));
    writeLine(std::string("invert ") + (replay.invertMouse ? "1" : "0"));
    if (replay.score) writeLine("score " + std::to_string(*replay.score));
}

// A recording saved through the engine's files ends its lines with CR LF.
bool NextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Splits at any run of white space; an empty line gives no words, which LoadReplay refuses as
// neither a seed nor a frame.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// "frame" with frame time, frame rate, pointer x and y, steering dx and dy, and the switches.
bool ParseFrame(const std::vector<std::string>& words, FrameInput& input) {
    unsigned flags = 0;
    if (words.size() != 8 || !ParseNumber(words[1], input.frameTime) || !ParseNumber(words[2], input.fps) ||
        !ParseNumber(words[3], input.pointerX) || !ParseNumber(words[4], input.pointerY) ||
        !ParseNumber(words[5], input.steering.dx) || !ParseNumber(words[6], input.steering.dy) ||
        !ParseNumber(words[7], flags))
        return false;
    // Fills the input before the range checks below, so on failure it holds partial data and the
    // caller must drop it.
    UnpackFlags(flags, input);
    const float values[] = {input.frameTime, input.pointerX, input.pointerY, input.steering.dx,
                            input.steering.dy};
    for (float value : values)
        if (!std::isfinite(value)) return false;
    // With 16 switches the number has to be below 65536; a higher bit would otherwise be lost
    // unnoticed.
    return input.frameTime >= 0 && std::isfinite(input.fps) && input.fps > 0 && flags < (1u << kFlagCount);
}

// "NAME 0" or "NAME 1".
bool ParseSwitch(const std::string& line, const char* name, bool& value) {
    const std::vector<std::string> words = Words(line);
    if (words.size() != 2 || words[0] != name || (words[1] != "0" && words[1] != "1")) return false;
    value = words[1] == "1";
    return true;
}

} // namespace

LoadedReplay LoadReplay(const std::string& path) {
    LoadedReplay loaded;
    std::ifstream in(path);
    if (!in) {
        loaded.error = "\"" + path + "\": no such file, or it cannot be read";
        return loaded;
    }
    // Returns a copy of `loaded` with the error set and no replay filled in, so a file damaged
    // halfway gives no partial result.
    const auto fail = [&](int lineNumber, const std::string& what) {
        loaded.error = "\"" + path + "\" line " + std::to_string(lineNumber) + ": " + what;
        return loaded;
    };
    std::string line;
    if (!NextLine(in, line) || line != kHeader) {
        // The exact older header is tested first, because it also begins with the format name and
        // would get the vaguer message. An empty file leaves `line` empty and reaches the last
        // message.
        if (line == kOlderHeader)
            return fail(1, "a replay from an older version of the game, which this version cannot play");
        if (line.starts_with(kFormatName)) return fail(1, "a replay version this game cannot read");
        return fail(1, "not a zindral replay (it must start with \"" + std::string(kHeader) + "\")");
    }
    Replay replay;
    if (!NextLine(in, line) || !ParseSwitch(line, "autopilot", replay.autopilot))
        return fail(2, "expected \"autopilot 0\" or \"autopilot 1\"");
    if (!NextLine(in, line) || !ParseSwitch(line, "invert", replay.invertMouse))
        return fail(3, "expected \"invert 0\" or \"invert 1\"");

    constexpr int firstFrameLine = 4;
    // Holds a seed until the next frame takes it; 0 means the run goes on. "seed 7" followed by
    // two frames gives them the seeds 7 and 0. Of two seed lines in a row the later one counts,
    // and one with no frame after it is dropped.
    unsigned pendingSeed = 0;
    std::vector<std::string> words;
    for (int lineNumber = firstFrameLine; NextLine(in, line); ++lineNumber) {
        words = Words(line);
        if (!words.empty() && words[0] == "seed") {
            if (words.size() != 2 || !ParseNumber(words[1], pendingSeed) || pendingSeed == 0)
                return fail(lineNumber, "a seed must be a whole number above 0");
        } else if (!words.empty() && words[0] == "frame") {
            ReplayFrame frame{.seed = pendingSeed, .input = {}};
            if (!ParseFrame(words, frame.input)) return fail(lineNumber, "a damaged frame");
            // Without a seed the first run could not be started as it was recorded.
            if (replay.frames.empty() && frame.seed == 0)
                return fail(lineNumber, "the first frame has no seed");
            replay.frames.push_back(frame);
            pendingSeed = 0;
        } else if (!words.empty() && words[0] == "score") {
            int score = 0;
            // The line number test also rules out a second score.
            if (words.size() != 2 || !ParseNumber(words[1], score) || lineNumber != firstFrameLine)
                return fail(lineNumber, "a score must be one whole number, on the line after the settings");
            replay.score = score;
        } else {
            return fail(lineNumber, "neither a seed nor a frame");
        }
    }
    // The loop ends in the same way at the end of the file and on a read error; this tells them
    // apart, so a cut-off read does not pass for a complete replay.
    if (in.bad()) {
        loaded.error = "\"" + path + "\": it cannot be read";
        return loaded;
    }
    // A file that ends after its settings loads as a replay with no frames.
    loaded.replay = std::move(replay);
    return loaded;
}

void WriteReplay(const Replay& replay, const std::function<void(const std::string&)>& writeLine) {
    WriteHeader(replay, writeLine);
    for (const ReplayFrame& frame : replay.frames) {
        // A seed of 0 marks a frame that continues its run, and gets no seed line.
        if (frame.seed) writeLine(SeedLine(frame.seed));
        writeLine(FrameLine(frame.input));
    }
}

std::string ReplayWriter::Open(const std::string& path, bool autopilot, bool invertMouse) {
    path_ = path;
    out_.open(path, std::ios::trunc);
    // The score is left out, as the run has yet to be played.
    WriteHeader({.autopilot = autopilot, .invertMouse = invertMouse, .score = {}, .frames = {}},
                [this](const std::string& line) { out_ << line << '\n'; });
    // Pushes the header out now, so that a failed write as well as a failed open shows in the test
    // below.
    out_ << std::flush;
    return out_ ? std::string() : "\"" + path + "\": the file cannot be created";
}

void ReplayWriter::Add(unsigned runSeed, const FrameInput& input) {
    if (!out_.is_open()) return;
    // Written only when the seed changes, so the frames that follow load with seed 0.
    if (runSeed != lastSeed_) out_ << SeedLine(runSeed) << '\n';
    lastSeed_ = runSeed;
    // Flushing each frame keeps what has been played in the file even if the program ends
    // abruptly.
    out_ << FrameLine(input) << '\n' << std::flush;
    if (!out_) {
        std::fprintf(stderr, "zindral: the recording \"%s\" stops here: the file cannot be written\n",
                     path_.c_str());
        // Once closed, later calls return at the first test, so the message appears once and the
        // game plays on.
        out_.close();
    }
}

} // namespace zindral

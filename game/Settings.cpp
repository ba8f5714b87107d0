/*
 * Turns settings text into a Settings record and back through one table, kEntries, whose rows tie
 * a key to a reader and a writer for one field. ParseSettings cuts the text into lines and hands
 * each that is neither blank nor a comment to ReadLine, which finds the row for the key and lets
 * it parse the value into the record. SettingsText walks the same rows to write, so a row added to
 * the table works in both directions. Nothing is kept between calls, and opening or saving the
 * file is left to the caller.
 */
#include "Settings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace zindral {
namespace {

// A key quoted in a message is cut to this many characters.
constexpr size_t kQuotedKeyLength = 32;

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    // With nothing but blanks, `first` is npos, and substr would throw on it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Printable ASCII and tabs; anything else is a damaged or foreign file, not something to echo.
bool IsText(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == '\t' || (c >= 0x20 && c < 0x7f); });
}

template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "75%" yields 75 without an error and
    // is refused only because `stop` falls short of `end`.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::optional<int> ParseVolume(std::string_view text) {
    const std::optional<int> volume = ParseNumber<int>(text);
    if (!volume || *volume < 0 || *volume > 100) return std::nullopt;
    return volume;
}

std::optional<float> ParseSensitivity(std::string_view text) {
    const std::optional<float> sensitivity = ParseNumber<float>(text);
    // The range test is negated so that NaN, which from_chars reads from "nan", fails it; testing
    // for below or above the limits would let it through.
    if (!sensitivity || !(*sensitivity >= kMinMouseSensitivity && *sensitivity <= kMaxMouseSensitivity))
        return std::nullopt;
    return sensitivity;
}

std::optional<bool> ParseSwitch(std::string_view text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

struct ScaleName {
    RenderScaleChoice choice;
    const char* text;
    float scale;
};
constexpr ScaleName kScaleNames[] = {
    {RenderScaleChoice::Full, "100", 1.0f},
    {RenderScaleChoice::ThreeQuarters, "75", 0.75f},
    {RenderScaleChoice::Half, "50", 0.5f},
    {RenderScaleChoice::Auto, "auto", 1.0f},
};

// The search result is dereferenced unchecked, so every RenderScaleChoice needs a row in
// kScaleNames.
const ScaleName& NameOf(RenderScaleChoice choice) {
    return *std::find_if(std::begin(kScaleNames), std::end(kScaleNames),
                         [choice](const ScaleName& name) { return name.choice == choice; });
}

std::optional<RenderScaleChoice> ParseScale(std::string_view text) {
    for (const ScaleName& name : kScaleNames)
        if (text == name.text) return name.choice;
    return std::nullopt;
}

std::string VolumeText(int volume) {
    return std::to_string(volume);
}

// The shortest text that reads back as the same float.
std::string SensitivityText(float sensitivity) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, sensitivity);
    // to_chars adds no terminating zero, so the length has to come from result.ptr.
    return std::string(text, result.ptr);
}

std::string SwitchText(bool on) {
    return on ? "on" : "off";
}

std::string ScaleText(RenderScaleChoice choice) {
    return NameOf(choice).text;
}

// One setting: its key, what its value must be, and how it is read into the record (a bad
// value gives the setting its default and false) and written from it.
struct Entry {
    const char* key;
    const char* expected;
    bool (*read)(std::string_view value, Settings& settings);
    std::string (*write)(const Settings& settings);
};

template <auto Member, auto Parse, auto Format>
constexpr Entry MakeEntry(const char* key, const char* expected) {
    // Parse and Format are template arguments, so the lambdas capture nothing and convert to
    // Entry's plain function pointers.
    return {key, expected,
            [](std::string_view text, Settings& settings) {
                const auto value = Parse(text);
                // This also undoes an earlier good line for the same key: music_volume=40 followed
                // by music_volume=200 ends at 100, the default.
                settings.*Member = value ? *value : Settings{}.*Member;
                return value.has_value();
            },
            [](const Settings& settings) { return Format(settings.*Member); }};
}

// The row order is the line order of the written text. The ranges in the messages are separate
// from the checks, so a changed limit has to be changed in both.
constexpr Entry kEntries[] = {
    MakeEntry<&Settings::musicVolume, ParseVolume, VolumeText>("music_volume",
                                                               "a whole number from 0 to 100"),
    MakeEntry<&Settings::effectsVolume, ParseVolume, VolumeText>("effects_volume",
                                                                 "a whole number from 0 to 100"),
    MakeEntry<&Settings::mouseSensitivity, ParseSensitivity, SensitivityText>("mouse_sensitivity",
                                                                              "a number from 0.25 to 4"),
    MakeEntry<&Settings::invertMouse, ParseSwitch, SwitchText>("invert_mouse", "on or off"),
    MakeEntry<&Settings::fullScreen, ParseSwitch, SwitchText>("full_screen", "on or off"),
    MakeEntry<&Settings::renderScale, ParseScale, ScaleText>("render_scale", "100, 75, 50 or auto"),
    MakeEntry<&Settings::showFrameRate, ParseSwitch, SwitchText>("frame_rate_counter", "on or off"),
};

std::string Quoted(std::string_view key) {
    if (key.size() <= kQuotedKeyLength) return "\"" + std::string(key) + "\"";
    return "\"" + std::string(key.substr(0, kQuotedKeyLength)) + "...\"";
}

// What is wrong with one line (empty: nothing), the line read into `settings` when it is good.
std::string ReadLine(std::string_view line, Settings& settings) {
    if (!IsText(line)) return "not text";
    // Only the first '=' splits the line, so "music_volume==5" has the value "=5" and is refused
    // as a number.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "not a key=value line";
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    for (const Entry& entry : kEntries) {
        if (key != entry.key) continue;
        if (entry.read(value, settings)) return {};
        return std::string(entry.key) + " must be " + entry.expected;
    }
    return "unknown setting " + Quoted(key);
}

} // namespace

ReadSettings ParseSettings(const std::string& text) {
    ReadSettings read;
    std::string_view rest = text;
    // The count goes up on skipped lines too, so a reported number matches the line seen in an
    // editor.
    for (int number = 1; !rest.empty(); ++number) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Files with Windows line ends leave a '\r' here, which IsText would refuse on every
        // setting.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Blank lines and comments are for whoever edits the file by hand.
        if (Trimmed(line).empty() || Trimmed(line).starts_with('#')) continue;
        const std::string problem = ReadLine(line, read.settings);
        if (!problem.empty()) read.problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return read;
}

std::string SettingsText(const Settings& settings) {
    std::string text;
    for (const Entry& entry : kEntries)
        text += std::string(entry.key) + "=" + entry.write(settings) + "\n";
    return text;
}

float FixedRenderScale(RenderScaleChoice choice) {
    return NameOf(choice).scale;
}

} // namespace zindral

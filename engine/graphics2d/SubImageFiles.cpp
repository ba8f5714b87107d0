/*
 * Reads the named rectangles of an image from two text formats, and derives the names of the files
 * that hold them from the image path. Both parsers split the text into lines first and convert
 * numbers through ReadNumber in the style the caller chose. The colon-separated format skips lines
 * that do not fit, while the atlas format walks by position and stops at the first thing it cannot
 * use.
 */
#include "graphics2d/SubImageFiles.h"

#include <cstdlib>
#include <sstream>

namespace orbix {
namespace {

constexpr size_t kMaxName = 1023;
constexpr size_t kMaxNumber = 29;

// Conversion stops at the first character that does not fit: "12.7" gives 12 as an integer and
// 12.7 otherwise. Text without a leading number gives 0, with no error.
float ReadNumber(const std::string& field, NumberStyle style) {
    if (style == NumberStyle::kIntegerOnly)
        return static_cast<float>(std::strtol(field.c_str(), nullptr, 10));
    return std::strtof(field.c_str(), nullptr);
}

// A final newline adds no empty line, but the '\r' of a "\r\n" ending stays on the line, so
// callers must deal with it.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string StripLineEnd(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since npos is no valid start for substr.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// "key: a, b" -> a and b.
void ReadPair(const std::string& line, NumberStyle style, float& a, float& b) {
    size_t colon = line.find(':');
    // Searching from the colon keeps a comma inside the key from being taken as the separator.
    size_t comma = line.find(',', colon == std::string::npos ? 0 : colon);
    // For "xy: 12, 34" the colon is at 2 and the comma at 6, so this takes 3 characters, " 12".
    // Without a comma the count is huge and substr stops at the line's end; the second number is
    // then 0.
    std::string first = colon == std::string::npos ? "" : line.substr(colon + 1, comma - colon - 1);
    std::string second = comma == std::string::npos ? "" : line.substr(comma + 1);
    a = ReadNumber(Trim(first), style);
    b = ReadNumber(Trim(second), style);
}

std::string WithoutExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "art.v2/hero" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

} // namespace

std::vector<SubImageRect> ParseSubImageText(const std::string& text, NumberStyle style) {
    std::vector<SubImageRect> rects;
    for (const std::string& raw : SplitLines(text)) {
        std::string line = StripLineEnd(raw);
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t colon; (colon = line.find(':', start)) != std::string::npos; start = colon + 1)
            fields.push_back(line.substr(start, colon - start));
        fields.push_back(line.substr(start));
        // "hero:0:0:32:48" makes exactly five fields. Blank lines and names containing a colon
        // give another count and are skipped.
        if (fields.size() != 5) continue;
        if (fields[0].size() > kMaxName) continue;
        bool tooLong = false;
        for (int i = 1; i < 5; ++i)
            tooLong |= fields[i].size() > kMaxNumber;
        // An overlong field drops the whole line rather than being cut short.
        if (tooLong) continue;
        rects.push_back({fields[0], ReadNumber(fields[1], style), ReadNumber(fields[2], style),
                         ReadNumber(fields[3], style), ReadNumber(fields[4], style)});
    }
    return rects;
}

AtlasParse ParseAtlasText(const std::string& text, NumberStyle style) {
    AtlasParse result;
    std::vector<std::string> lines = SplitLines(text);
    size_t i = 0;
    // The page header: five lines, then on to the line that begins with "repeat: ".
    if (lines.size() < 5) {
        result.unrecognised = true;
        return result;
    }
    i = 5;
    // Tests the line before i, so the fifth line is the first candidate and i ends on the first
    // entry's name.
    while (lines[i - 1].rfind("repeat: ", 0) != 0) {
        if (i >= lines.size()) {
            result.unrecognised = true;
            return result;
        }
        ++i;
    }
    while (i < lines.size()) {
        const std::string& nameLine = lines[i];
        // A blank line ends the page, and a lone '\r' counts as blank. Rectangles read so far are
        // kept.
        if (nameLine.empty() || nameLine[0] == '\r') {
            result.multiplePages = true;
            break;
        }
        // An entry needs its name and the next three lines; one cut off sooner is dropped.
        if (i + 3 >= lines.size()) break;
        SubImageRect rect;
        rect.name = Trim(nameLine);
        ReadPair(lines[i + 2], style, rect.x, rect.y);
        ReadPair(lines[i + 3], style, rect.width, rect.height);
        result.rects.push_back(rect);
        // An entry takes seven lines: the name and six more, of which only the second and third
        // are read.
        i += 7;
    }
    return result;
}

// "art/hero.png" becomes "art/hero subimages.txt", with a space before the suffix.
std::string SubImageFileFor(const std::string& imagePath) {
    return WithoutExtension(imagePath) + " subimages.txt";
}
std::string AtlasFileFor(const std::string& imagePath) {
    return WithoutExtension(imagePath) + ".atlas";
}

} // namespace orbix

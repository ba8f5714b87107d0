/*
 * Turns the text into names, values and arrays through one forward-moving position that the
 * reading methods share. Each method starts where the previous one stopped, so calls must follow
 * the text: a chunk head first, then one method that consumes the body through its closing brace,
 * or NextInChunk for nested chunks. Faults pass through Fail, whose false result is handed
 * straight up to the caller. A scan cannot be resumed after a failure, since the position stays
 * wherever the fault was met.
 */
#include "scene3d/models/ZmoScanner.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/ErrorReport.h"

namespace orbix {
namespace {

constexpr std::size_t kMaxChunkName = 30;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// The end pointer must reach the last character, which is what rejects trailing text: as an
// integer, "1.5" stops at the point and fails. A NaN fails the range test because its comparison
// is false.
bool ParseNumber(const std::string& text, bool integer, double& value) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    if (integer) {
        long long parsed = std::strtoll(begin, &end, 10);
        value = static_cast<double>(parsed);
    } else {
        value = std::strtod(begin, &end);
    }
    // Values are stored as floats: anything a float cannot hold is no value.
    return errno == 0 && end == begin + text.size() && std::abs(value) <= FLT_MAX;
}

bool ZmoScanner::Fail(const std::string& detail) {
    ReportError("Failed to load object \"" + fileName_ + "\", " + detail);
    return false;
}

bool ZmoScanner::FailAtEnd() {
    return Fail("unexpected end of file reached, possibly missing a closing bracket }");
}

bool ZmoScanner::ReportCountError(const char* arrayName, bool integers, bool tooMany) {
    std::string kind = integers ? "integer" : "float";
    return Fail("file format error, " + std::string(tooMany ? "too many " : "not enough ") + kind +
                " values in " + kind + " array \"" + arrayName + "\"");
}

bool ZmoScanner::ReportBadValue(const std::string& value, const std::string& where) {
    return Fail("file format error, \"" + value + "\" in \"" + where + "\" is not a valid value");
}

// Stops on the newline without consuming it, so the calling loop still sees whitespace there. In
// an array that newline ends the number before the comment.
void ZmoScanner::SkipComment() {
    while (!AtEnd() && text_[pos_] != '\n')
        ++pos_;
}

bool ZmoScanner::SkipSpace() {
    while (!AtEnd()) {
        char c = text_[pos_];
        if (c == '#') {
            SkipComment();
        } else if (IsSpace(c)) {
            ++pos_;
        } else {
            return true;
        }
    }
    return false;
}

// Whitespace is dropped even inside the name, so "Ver tex {" gives "Vertex". Thirty characters are
// accepted and the thirty-first fails. A brace with nothing before it succeeds with an empty name.
bool ZmoScanner::ReadChunkHead(std::string& name) {
    name.clear();
    while (!AtEnd()) {
        char c = text_[pos_++];
        if (c == '{') return true;
        if (c == '#') {
            SkipComment();
        } else if (c == '}') {
            return Fail("file is incorrectly formatted, chunk name beginning \"" + name +
                        "\" contains an unexpected close bracket }");
        } else if (!IsSpace(c)) {
            if (name.size() == kMaxChunkName)
                return Fail("file is incorrectly formatted, chunk name beginning \"" + name +
                            "\" is too long (max " + std::to_string(kMaxChunkName) + ")");
            name += c;
        }
    }
    return Fail("unexpected end of file, perhaps a missing bracket?");
}

// Space is skipped first so that the character tested is either the closing brace or the start of
// a name. The true result of SkipSpace also guarantees that reading the text at the position is in
// range.
ZmoScanner::Next ZmoScanner::NextInChunk(std::string& name) {
    if (!SkipSpace()) {
        FailAtEnd();
        return Next::Failed;
    }
    if (text_[pos_] == '}') {
        ++pos_;
        return Next::Close;
    }
    return ReadChunkHead(name) ? Next::Chunk : Next::Failed;
}

bool ZmoScanner::SkipChunkBody() {
    // The caller has already consumed the opening brace, so counting starts at one. For "a { b }
    // }" the depth goes 1, 2, 1, 0 and the scan ends just past the last brace.
    std::size_t depth = 1;
    bool quoted = false;
    while (!AtEnd()) {
        char c = text_[pos_++];
        if (c == '"') {
            // Braces and '#' between quotes are plain text and must not change the depth. A quote
            // that is never closed therefore runs to the end of the text and fails.
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '#') {
            SkipComment();
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return true;
        }
    }
    return FailAtEnd();
}

// Quotes only protect '}' and '#'; whitespace is dropped inside them too, so "a b" is returned as
// "ab".
bool ZmoScanner::ReadValue(std::string& value) {
    value.clear();
    bool quoted = false;
    while (!AtEnd()) {
        char c = text_[pos_++];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '}') {
            return true;
        } else if (!quoted && c == '#') {
            SkipComment();
        } else if (!IsSpace(c)) {
            value += c;
        }
    }
    return FailAtEnd();
}

bool ZmoScanner::ReadCount(const std::string& chunkName, std::uint32_t& count) {
    std::string text;
    if (!ReadValue(text)) return false;
    double value = 0;
    // The range is tested while the value is still a double, because converting a negative or too
    // large one to 32 bits would lose it.
    if (!ParseNumber(text, true, value) || value < 0 || value > UINT32_MAX)
        return ReportBadValue(text, chunkName);
    count = static_cast<std::uint32_t>(value);
    return true;
}

bool ZmoScanner::ReadArray(const char* arrayName, bool integers, std::size_t expected,
                           std::vector<double>& values) {
    values.clear();
    std::string token;
    // Values go in as they are read, so a declared count never decides what is allocated.
    auto flush = [&]() {
        // Empty tokens are ignored, so a comma followed by a space ends one number, not two, and
        // "1,,2" holds two values.
        if (token.empty()) return true;
        double value = 0;
        if (!ParseNumber(token, integers, value)) return ReportBadValue(token, arrayName);
        // Tested before the push, so the list never grows past the expected count. The number is
        // parsed first, so an unreadable extra token is reported as a bad value and not as one too
        // many.
        if (values.size() == expected) return ReportCountError(arrayName, integers, true);
        values.push_back(value);
        token.clear();
        return true;
    };
    while (!AtEnd()) {
        char c = text_[pos_++];
        if (c == '#') {
            SkipComment();
        } else if (c == ',' || c == '}' || IsSpace(c)) {
            if (!flush()) return false;
            // The last number has no separator after it, so it is flushed before the count is
            // compared. With three expected, "1,2}" ends here with two and fails.
            if (c == '}') return values.size() == expected || ReportCountError(arrayName, integers, false);
        } else {
            token += c;
        }
    }
    return FailAtEnd();
}

} // namespace orbix

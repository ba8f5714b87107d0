#pragma once
// Reads the text of a ".zmo" file chunk by chunk: names, braces, single values and comma
// separated arrays, with '#' comments and quoted strings. Nothing recurses: an unknown chunk
// is skipped by counting braces, so nesting depth costs nothing. Every fault is reported with
// the file's name and makes the call return false.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbix {

class ZmoScanner {
  public:
    ZmoScanner(const std::string& fileName, std::string_view text) : fileName_(fileName), text_(text) {}

    // Skips whitespace and comments; false at the end of the text.
    bool SkipSpace();
    // A chunk name and its opening brace.
    bool ReadChunkHead(std::string& name);

    enum class Next { Chunk, Close, Failed };
    // Inside a chunk: its closing brace (consumed) or the head of the next chunk.
    Next NextInChunk(std::string& name);
    // After an opening brace: everything up to the matching closing brace.
    bool SkipChunkBody();
    // After an opening brace: the single value up to the closing brace, whitespace and quotes
    // dropped.
    bool ReadValue(std::string& value);
    // A value chunk holding one unsigned 32-bit integer.
    bool ReadCount(const std::string& chunkName, std::uint32_t& count);
    // After an opening brace: exactly `expected` numbers. Integer arrays accept whole numbers only.
    bool ReadArray(const char* arrayName, bool integers, std::size_t expected, std::vector<double>& values);

    bool ReportCountError(const char* arrayName, bool integers, bool tooMany);
    bool ReportBadValue(const std::string& value, const std::string& where);
    // Reports "Failed to load object "<file>", <detail>" and returns false.
    bool Fail(const std::string& detail);

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    void SkipComment();
    bool FailAtEnd();

    const std::string& fileName_;
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Parses a whole decimal number (integers: no fraction or exponent); false for anything else,
// and for infinities, NaN and magnitudes beyond a float's range.
bool ParseNumber(const std::string& text, bool integer, double& value);

} // namespace orbix

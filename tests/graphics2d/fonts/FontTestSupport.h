#pragma once
// Shared by the vector-font tests: every report collected, and the system's DejaVu Sans (the
// source of the built-in vector font) read straight from FreeType as the reference.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix::test {

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Collects every error and message report from construction to destruction.
class ReportCollector {
  public:
    ReportCollector();
    ~ReportCollector();
    ReportCollector(const ReportCollector&) = delete;
    ReportCollector& operator=(const ReportCollector&) = delete;
    const std::vector<std::string>& Reports() const;
    bool Saw(const std::string& message) const;
    void Clear();
};

// One glyph of DejaVu Sans as FreeType renders it at a pixel size.
struct ReferenceGlyph {
    int bitmapLeft = 0, bitmapTop = 0, width = 0, rows = 0;
    float advance = 0, ascender = 0;
    std::vector<uint8_t> coverage; // width × rows, top row first
};
ReferenceGlyph RenderReference(uint32_t code, int pixelSize);

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace orbix::test

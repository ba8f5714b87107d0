/*
 * Records engine reports for font tests, renders reference glyphs directly with FreeType, and
 * reads and writes whole files. A collector hooks the global error and message callbacks while it
 * lives and gathers both in one static list. Since that list and the hooks are shared, collectors
 * must not overlap: a new one empties the list, and the first to go unhooks the other.
 */
#include "graphics2d/fonts/FontTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/ErrorReport.h"

namespace orbix::test {
namespace {

std::vector<std::string>& Collected() {
    static std::vector<std::string> reports;
    return reports;
}

// Discards the report text; the tests read it through the callbacks instead.
void QuietSink(const char*) {}

} // namespace

ReportCollector::ReportCollector() {
    Collected().clear();
    SetErrorMode(kErrorReport);
    SetReportSink(&QuietSink);
    auto collect = [](const std::string& m) { Collected().push_back(m); };
    SetErrorCallback(collect);
    SetMessageCallback(collect);
}

ReportCollector::~ReportCollector() {
    SetErrorCallback(nullptr);
    SetMessageCallback(nullptr);
    SetReportSink(nullptr);
    // Sets this mode whatever was in force before the collector.
    SetErrorMode(kErrorRecordOnly);
}

const std::vector<std::string>& ReportCollector::Reports() const {
    return Collected();
}

bool ReportCollector::Saw(const std::string& message) const {
    // Matches a whole report, not part of one.
    return std::find(Collected().begin(), Collected().end(), message) != Collected().end();
}

void ReportCollector::Clear() {
    Collected().clear();
}

// Throws if FreeType does not start, but a font or character that fails to load gives a default
// ReferenceGlyph.
ReferenceGlyph RenderReference(uint32_t code, int pixelSize) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType did not start");
    ReferenceGlyph g;
    if (FT_New_Face(library, kDejaVuSans, 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) == 0) {
            g.bitmapLeft = face->glyph->bitmap_left;
            g.bitmapTop = face->glyph->bitmap_top;
            g.width = static_cast<int>(face->glyph->bitmap.width);
            g.rows = static_cast<int>(face->glyph->bitmap.rows);
            // FreeType gives 26.6 fixed point: 640 is 10 pixels.
            g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            g.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            // Copied row by row, because pitch may be larger than the width, and before
            // FT_Done_Face, which frees the bitmap.
            for (unsigned y = 0; y < bitmap.rows; ++y)
                g.coverage.insert(g.coverage.end(), bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch,
                                  bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch + bitmap.width);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return g;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    // A file that cannot be opened yields an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Opening an output stream does not create missing directories.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace orbix::test

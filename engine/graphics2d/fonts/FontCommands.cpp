#include <orbix/Fonts.h>

#include <memory>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Text.h"
#include "graphics2d/fonts/Font.h"
#include "graphics2d/fonts/FontFiles.h"

namespace orbix {
namespace {

std::unique_ptr<Font> Open(uint32_t id, const std::string& filename) {
    std::unique_ptr<Font> font = LoadFontFromFiles(filename);
    if (font) {
        font->id = id;
        font->path = filename;
    }
    return font;
}

// Deleting a font that texts still draw with is a caller's mistake; rather than leave them
// pointing at a closed face, they fall back to their bitmap font images.
void Destroy(std::unique_ptr<Font> font) {
    if (!font) return;
    if (font->InUse()) ReportError("Deleted font whilst it is still in use, this could cause a crash");
    for (Text* text : font->Users())
        text->OnFontDeleted(font.get());
}

} // namespace

uint32_t LoadFont(const std::string& filename) {
    return Fonts().CreateAuto([&](uint32_t id) { return Open(id, filename); },
                              "Failed to load font " + filename + " - no free ID found");
}

void LoadFont(uint32_t fontId, const std::string& filename) {
    Fonts().CreateWithId(
        fontId, [&](uint32_t id) { return Open(id, filename); },
        "Failed to load font %u - ID must be greater than 0", "Failed to load font %u - ID already exists");
}

void DeleteFont(uint32_t fontId) {
    Destroy(Fonts().Remove(fontId));
}

void DeleteAllFonts() {
    Fonts().ForEach([](Font& font) { Destroy(Fonts().Remove(font.id)); });
}

int GetFontExists(uint32_t fontId) {
    return Fonts().Exists(fontId) ? 1 : 0;
}

void UseNewDefaultFonts(int on) {
    SetUseNewDefaultFonts(on != 0);
}

} // namespace orbix

/*
 * Turns font names into open fonts. A name is first screened for ".." parts, then read as a media
 * file, and only when that read fails is its last path part searched for in the system font
 * folders. Bytes from either place, like those inflated from the built-in font, pass through one
 * opening step that gives null for data that is not a font. The built-in font and the switch for
 * new texts share one function-local state.
 */
#include "graphics2d/fonts/FontFiles.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "assets/BuiltinVectorFont.h"
#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/fonts/Font.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {
namespace {

struct DefaultFontState {
    std::unique_ptr<Font> font;
    // Set before the first attempt, so a built-in font that fails to open is not inflated again on
    // each call; only ReleaseDefaultVectorFont clears it.
    bool tried = false;
    bool useForNewTexts = false;
};

DefaultFontState& Default() {
    static DefaultFontState state;
    return state;
}

std::vector<std::string> SystemFontFolders() {
    std::vector<std::string> folders = {"/usr/share/fonts"};
    const char* home = std::getenv("HOME");
    // HOME counts only as an absolute path; when it is unset, empty or relative, the shared folder
    // is searched alone.
    if (home && home[0] == '/') folders.push_back(std::string(home) + "/.local/share/fonts");
    return folders;
}

// A name may not climb out of the folders it is looked up in.
bool ClimbsOut(const std::string& name) {
    // Tests each part between slashes of either kind: "a/../b" is refused at its second part,
    // while "a..b" passes because a part must be exactly two dots.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

std::string FileNameOf(const std::string& path) {
    // A path ending in a slash gives an empty name, for which FindSystemFont finds nothing.
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<Font> OpenBytes(std::vector<uint8_t> bytes) {
    auto font = std::make_unique<Font>();
    if (!font->Open(std::move(bytes))) return nullptr;
    return font;
}

} // namespace

std::string FindSystemFont(const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fileName.empty()) return {};
    for (const std::string& folder : SystemFontFolders()) {
        // A missing or unreadable folder sets ec, which ends its walk without an exception and
        // moves on to the next folder. The first match wins, so the shared folder goes before the
        // one under HOME.
        std::error_code ec;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            // Kept apart from ec, so one entry whose type cannot be read does not end the walk.
            std::error_code typeError;
            if (it->path().filename() == fileName && it->is_regular_file(typeError))
                return it->path().string();
        }
    }
    return {};
}

std::unique_ptr<Font> LoadFontFromFiles(const std::string& name) {
    if (name.empty() || ClimbsOut(name)) {
        ReportError(
            Format("Failed to load font %s - the file name may not leave the font folders", name.c_str()));
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    // A media file that can be read settles the result: if it is not a font, the system fonts are
    // not tried.
    if (ReadWholeFile(name, bytes)) {
        std::unique_ptr<Font> font = OpenBytes(std::move(bytes));
        if (!font) ReportError(Format("Failed to load font %s - the file is not a font", name.c_str()));
        return font;
    }
    // Only a plain file name is looked for among the system fonts; "raw:" paths are not.
    std::string system = IsRawPath(name) ? std::string() : FindSystemFont(FileNameOf(name));
    if (system.empty()) {
        ReportError(
            Format("Failed to load font %s, could not find it in the media folder nor in the system fonts",
                   name.c_str()));
        return nullptr;
    }
    std::unique_ptr<Font> font;
    if (ReadWholeFile("raw:" + system, bytes)) font = OpenBytes(std::move(bytes));
    if (!font) ReportError(Format("Failed to load font %s from the system fonts", name.c_str()));
    return font;
}

std::unique_ptr<Font> OpenCompressedFont(const uint8_t* data, size_t size, size_t rawSize) {
    std::vector<uint8_t> bytes(rawSize);
    // Goes in as the buffer's capacity and comes back as the bytes written. Data that inflates
    // beyond rawSize fails, and a shorter result is trimmed below.
    uLongf length = static_cast<uLongf>(rawSize);
    int result = uncompress(bytes.data(), &length, data, static_cast<uLong>(size));
    if (result != Z_OK) {
        ReportError(Format("Failed to uncompress font: %d", result));
        return nullptr;
    }
    bytes.resize(length);
    std::unique_ptr<Font> font = OpenBytes(std::move(bytes));
    if (!font) ReportError("Failed to load the built-in font - the data is not a font");
    return font;
}

Font* DefaultVectorFont() {
    DefaultFontState& d = Default();
    if (!d.font && !d.tried) {
        d.tried = true;
        d.font = OpenCompressedFont(kBuiltinVectorFontZ, kBuiltinVectorFontZSize, kBuiltinVectorFontSize);
        if (d.font) d.font->path = "Default Font";
    }
    return d.font.get();
}

void SetUseNewDefaultFonts(bool on) {
    Default().useForNewTexts = on;
}
bool UseNewDefaultFontsOn() {
    return Default().useForNewTexts;
}

// Pointers handed out by DefaultVectorFont dangle after this; its next call opens the font afresh.
void ReleaseDefaultVectorFont() {
    DefaultFontState& d = Default();
    d.font.reset();
    d.tried = false;
    d.useForNewTexts = false;
}

} // namespace orbix

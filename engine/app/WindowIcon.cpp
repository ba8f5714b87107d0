/*
 * Finds an icon in the working folder or the media folder, turns it into RGBA pixels and gives it
 * to the game window. Each step that fails ends the attempt with false, so the caller can fall
 * back to the other source.
 */
#include "app/WindowIcon.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/files/FilePaths.h"
#include "platform/linux/window/IconFile.h"

namespace orbix {
namespace {

// The size the window system shows in title bars.
constexpr int kIconSize = 16;

bool FromPng(const std::vector<uint8_t>& bytes, IconImage& icon) {
    PixelBuffer pixels;
    // Returning before the first assignment leaves the icon untouched when the PNG is unreadable
    // or empty.
    if (!DecodePng(bytes.data(), bytes.size(), pixels).ok || pixels.Empty()) return false;
    icon.width = static_cast<int>(pixels.width);
    icon.height = static_cast<int>(pixels.height);
    icon.rgba = std::move(pixels.rgba);
    return true;
}

} // namespace

bool ShowWorkingFolderIcon() {
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    if (error) return false;
    std::vector<uint8_t> bytes, png;
    IconImage icon;
    if (!ReadWholeFile("raw:" + (working / "icon.ico").string(), bytes)) return false;
    if (!DecodeIconFile(bytes.data(), bytes.size(), kIconSize, icon, png)) return false;
    // An icon file may store an image as a whole PNG; its bytes then arrive in png and still need
    // decoding here.
    if (!png.empty() && !FromPng(png, icon)) return false;
    return SetGameWindowIcon(icon);
}

bool ShowShippedIcon() {
    std::vector<uint8_t> bytes;
    IconImage icon;
    return ReadWholeFile("icon.png", bytes) && FromPng(bytes, icon) && SetGameWindowIcon(icon);
}

} // namespace orbix

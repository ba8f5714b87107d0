/*
 * Computes where the window goes and keeps its outer rectangle in a 16-byte file. PlaceNewWindow
 * fits a requested client size into the desktop, while RestoreSavedRectangle brings a loaded
 * rectangle back onto the screen. Loading and saving must agree on the field order: left, right,
 * top, bottom.
 */
#include "WindowPosition.h"

#include <algorithm>
#include <cstdio>

#include "platform/linux/files/File.h"

namespace orbix {
namespace {

constexpr int kMinimumSavedSize = 100;

// Widening to unsigned before shifting keeps a top byte of 0x80 or more from overflowing a signed
// int; FF FF FF FF yields -1, as for a window left of the origin.
int32_t LittleEndian32(const unsigned char* b) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

} // namespace

void FitIntoArea(int& width, int& height, int areaWidth, int areaHeight) {
    const float aspect = static_cast<float>(width) / height;
    const float areaAspect = static_cast<float>(areaWidth) / areaHeight;
    // When the shape is wider than the area, width is the side that overflows first, so checking
    // it alone is enough; otherwise height is. Sizes that already fit are unchanged. The other
    // side is scaled before the limiting side is overwritten, since the formula needs the old
    // value.
    if (aspect > areaAspect) {
        if (width > areaWidth) {
            height = static_cast<int>(static_cast<float>(height) * areaWidth / width);
            width = areaWidth;
        }
    } else if (height > areaHeight) {
        width = static_cast<int>(static_cast<float>(width) * areaHeight / height);
        height = areaHeight;
    }
}

WindowPlacement PlaceNewWindow(int clientWidth, int clientHeight, int x, int y, const ScreenRect& desktop) {
    WindowPlacement p;
    p.width = std::max(clientWidth, 1);
    p.height = std::max(clientHeight, 1);
    // On a 1920x1080 desktop the area is 1905x1000, so 2560x1440 becomes 1777x1000; centring then
    // gives x = 143 / 2 = 71 and y = 30 / 2 = 15.
    FitIntoArea(p.width, p.height, desktop.width - 15, desktop.height - 80);
    p.x = x == -1 ? desktop.x + (desktop.width - p.width) / 2 : x;
    p.y = y == -1 ? desktop.y + (desktop.height - p.height - 50) / 2 : y;
    p.x = std::max(p.x, 0);
    p.y = std::max(p.y, 0);
    if (p.x + p.width > desktop.x + desktop.width) p.x = desktop.x + desktop.width - p.width;
    if (p.y + p.height > desktop.y + desktop.height) p.y = desktop.y + desktop.height - p.height;
    return p;
}

WindowPlacement RestoreSavedRectangle(const WindowRectangle& saved, const ScreenRect& screen) {
    WindowPlacement p;
    p.x = saved.left;
    p.y = saved.top;
    p.width = std::max(saved.right - saved.left, kMinimumSavedSize);
    p.height = std::max(saved.bottom - saved.top, kMinimumSavedSize);
    if (p.x + p.width > screen.x + screen.width) p.x = screen.x + screen.width - p.width;
    if (p.y + p.height > screen.y + screen.height) p.y = screen.y + screen.height - p.height;
    // Left and top are clamped last, so a window larger than the screen keeps its top-left corner
    // visible and overhangs at the right and bottom.
    p.x = std::max(p.x, screen.x);
    p.y = std::max(p.y, screen.y);
    p.outerSize = true;
    return p;
}

bool LoadSavedWindowRectangle(WindowRectangle& out) {
    std::FILE* f = std::fopen("window_position.dat", "rb");
    if (!f) return false;
    unsigned char bytes[16];
    const bool complete = std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes;
    std::fclose(f);
    // `out` is untouched on failure, so the caller's values survive a short file.
    if (!complete) return false;
    out.left = LittleEndian32(bytes);
    out.right = LittleEndian32(bytes + 4);
    out.top = LittleEndian32(bytes + 8);
    out.bottom = LittleEndian32(bytes + 12);
    return true;
}

bool SaveWindowRectangle(const WindowRectangle& outer) {
    if (outer.right - outer.left <= kMinimumSavedSize || outer.bottom - outer.top <= kMinimumSavedSize)
        return false;
    File file;
    if (!file.OpenToWrite("/window_position.dat", false)) return false;
    file.WriteInteger(outer.left);
    file.WriteInteger(outer.right);
    file.WriteInteger(outer.top);
    file.WriteInteger(outer.bottom);
    file.Close();
    return true;
}

} // namespace orbix

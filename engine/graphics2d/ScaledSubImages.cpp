/*
 * Finds the named rectangles that belong to an image path, scales them for a resized copy, then
 * turns them into list entries cut to the texture's edges. Reading and clamping are separate
 * steps: the first fills a vector that the second can take, and they share no other state.
 */
#include "graphics2d/ScaledSubImages.h"

#include <algorithm>
#include <cstdint>

#include "graphics2d/Image.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {
namespace {

bool ReadText(const std::string& name, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(name, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

bool ReadScaledSubImages(const std::string& imagePath, float sx, float sy, std::vector<SubImageRect>& out) {
    out.clear();
    std::string text;
    if (ReadText(SubImageFileFor(imagePath), text)) {
        out = ParseSubImageText(text, NumberStyle::kIntegerOnly);
    } else if (ReadText(AtlasFileFor(imagePath), text)) {
        AtlasParse atlas = ParseAtlasText(text, NumberStyle::kIntegerOnly);
        // The output was cleared on entry, so a refused atlas leaves it empty.
        if (atlas.unrecognised) return false;
        out = std::move(atlas.rects);
    } else {
        return false;
    }
    for (SubImageRect& r : out)
        r.x *= sx, r.y *= sy, r.width *= sx, r.height *= sy;
    return true;
}

std::vector<SubImageEntry> ClampedSubImageEntries(const std::vector<SubImageRect>& rects, float tw,
                                                  float th) {
    std::vector<SubImageEntry> entries;
    entries.reserve(rects.size());
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        SubImageEntry e{it->name, std::min(tw, std::max(0.0f, it->x)), std::min(th, std::max(0.0f, it->y)), 0,
                        0};
        // Sizes are cut against the clamped origin: x 90 and width 30 in a 100-wide texture leave
        // width 10.
        e.width = std::min(it->width, tw - e.x);
        e.height = std::min(it->height, th - e.y);
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace orbix

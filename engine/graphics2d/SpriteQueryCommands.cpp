// Sprite getters that answer questions about where a sprite is: its flips, overlap with
// boxes, circles and other sprites, and conversions between its own and world coordinates.
#include "graphics2d/ConvexShapes.h"
#include "graphics2d/Image.h"
#include "graphics2d/SpriteLookup.h"
#include <orbix/Sprites.h>

namespace orbix {

using sprite_lookup::Read;
using sprite_lookup::ReadPair;

// Read turns an unknown ID into int{}, so 0 means either "not flipped" or "no such sprite".
int GetSpriteFlippedH(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.HasFlag(kSprFlipH) ? 1 : 0; });
}
int GetSpriteFlippedV(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.HasFlag(kSprFlipV) ? 1 : 0; });
}

int GetSpriteInBox(uint32_t id, float x1, float y1, float x2, float y2) {
    return Read<int>(id,
                     [&](Sprite& s) { return QuadsOverlap(s.Outline(), BoxQuad(x1, y1, x2, y2)) ? 1 : 0; });
}

int GetSpriteInCircle(uint32_t id, float x, float y, float radius) {
    return Read<int>(id, [&](Sprite& s) { return QuadOverlapsCircle(s.Outline(), {x, y}, radius) ? 1 : 0; });
}

// ReadPair looks up both IDs before it decides, so two unknown IDs give two reports and a single
// 0.
int GetSpriteCollision(uint32_t id, uint32_t otherId) {
    return ReadPair<int>(id, otherId,
                         [](Sprite& a, Sprite& b) { return QuadsOverlap(a.Outline(), b.Outline()) ? 1 : 0; });
}

// An unknown ID also returns 0, so a caller cannot take 0 alone as a measured distance.
float GetSpriteDistance(uint32_t id, uint32_t otherId) {
    return ReadPair<float>(id, otherId,
                           [](Sprite& a, Sprite& b) { return QuadDistance(a.Outline(), b.Outline()); });
}

// The conversion takes the whole point though one coordinate comes back; a caller wanting both
// pays for two lookups and two conversions.
float GetWorldXFromSprite(uint32_t id, float x, float y) {
    return Read<float>(id, [&](Sprite& s) { return s.SpriteToWorld(x, y).x; });
}
float GetWorldYFromSprite(uint32_t id, float x, float y) {
    return Read<float>(id, [&](Sprite& s) { return s.SpriteToWorld(x, y).y; });
}
float GetSpriteXFromWorld(uint32_t id, float x, float y) {
    return Read<float>(id, [&](Sprite& s) { return s.WorldToSprite(x, y).x; });
}
float GetSpriteYFromWorld(uint32_t id, float x, float y) {
    return Read<float>(id, [&](Sprite& s) { return s.WorldToSprite(x, y).y; });
}

namespace {
// `pixels` of the image along `side`, when that side is shown `units` long; 0 without an image.
float PixelsToUnits(int pixels, float units, const Image* image, uint32_t Image::*side) {
    // The member pointer picks width or height. A missing image and a side of 0 pixels both become
    // 0 here, which keeps the division below from dividing by zero.
    const uint32_t imagePixels = image ? image->*side : 0;
    // Multiplying by the float first avoids integer division: pixel 32 of a 128-pixel side shown
    // 50 units long gives 32 * 50 / 128 = 12.5. Pixels outside the image are not clamped.
    return imagePixels ? pixels * units / static_cast<float>(imagePixels) : 0.0f;
}
} // namespace

// Only the shown width and the image width enter the result; position, angle and flips are not
// read.
float GetSpriteXFromPixel(uint32_t id, int x) {
    return Read<float>(id,
                       [&](Sprite& s) { return PixelsToUnits(x, s.Width(), s.GetImage(), &Image::width); });
}
float GetSpriteYFromPixel(uint32_t id, int y) {
    return Read<float>(id,
                       [&](Sprite& s) { return PixelsToUnits(y, s.Height(), s.GetImage(), &Image::height); });
}

} // namespace orbix

/*
 * Composes the title picture, the icon and the start-up logo from shapes and text. Each picture is
 * built back to front on one Image, so the order of the drawing calls decides what covers what.
 * Positions are fixed pixel values, except in the icon, which scales with its size.
 */
#include "TitleArt.h"

#include <algorithm>
#include <cmath>

#include "EffectSprites.h"
#include "FontGrid.h"
#include "Noise.h"
#include "Shapes.h"
#include "TextDraw.h"

namespace orbix::mediagen {

namespace {
// Text with a soft coloured halo: the halo is the text drawn many times, offset in a ring.
void GlowText(Image& img, const std::string& text, TextStyle style, int cx, int baseline, Color glow,
              int spread) {
    // With spread 24 the radii are 8, 16 and 24, so 48 faint copies overlap and the halo is
    // densest near the letters. The radius step is spread / 3, so spread must be at least 3 for
    // the loop to advance.
    TextStyle halo = style;
    halo.colour = glow;
    halo.colour.a = 0.08f;
    for (int i = 0; i < 16; ++i) {
        float a = i * 6.2831853f / 16;
        for (int r = spread / 3; r <= spread; r += spread / 3)
            DrawTextCentred(img, text, halo, cx + static_cast<int>(std::cos(a) * r),
                            baseline + static_cast<int>(std::sin(a) * r));
    }
    DrawTextCentred(img, text, style, cx, baseline);
}
} // namespace

Image TitleScreen() {
    const int w = 1920, h = 1080;
    Image img(w, h, {0, 0, 0, 1});
    Image stars = StarfieldSprite();
    // The starfield, then the mouth of a tunnel: rings receding to the centre.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = stars.At(x % stars.width, y % stars.height);
            img.Set(x, y, {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, 1});
        }
    }
    for (int k = 1; k <= 14; ++k) {
        // Each ring is 0.78 times the size of the one before, which gives the perspective: radius
        // 702 for k = 1, about 28 for k = 14. Width and alpha shrink with it, and the width stops
        // at 2 so that far rings stay visible.
        float depth = std::pow(0.78f, static_cast<float>(k));
        float radius = 900 * depth;
        float alpha = 0.55f * (1 - depth * 0.5f) * depth * 1.6f;
        DrawRing(img, w / 2.0f, h / 2.0f, radius, std::max(2.0f, 16 * depth),
                 {0.25f, 0.75f, 1.0f, std::min(alpha, 0.6f)});
    }
    for (int i = 0; i < 12; ++i) {
        // The spokes are 30 degrees apart and turned by about 15, so none is level or upright.
        // They start 60 pixels from the centre and, at 1100, end beyond the picture's edge.
        float a = i * 6.2831853f / 12 + 0.26f;
        DrawLine(img, w / 2.0f + std::cos(a) * 60, h / 2.0f + std::sin(a) * 60, w / 2.0f + std::cos(a) * 1100,
                 h / 2.0f + std::sin(a) * 1100, 3, {0.25f, 0.75f, 1.0f, 0.25f});
    }
    TextStyle title{DejaVuPath("DejaVuSans-Bold.ttf"), 250, {1.0f, 0.85f, 0.3f, 1}, 0.03f, 18};
    GlowText(img, "ZINDRAL", title, w / 2, 640, {1.0f, 0.4f, 0.1f, 1}, 24);
    return img;
}

// Drawn on a 64-unit grid scaled to the size; the rim stays at least a pixel wide.
Image AppIcon(int size) {
    Image img(size, size);
    // Size 16 gives k = 0.25, so the rim would be 0.75 pixels and is raised to 1, the letter is 11
    // pixels and its baseline is at 12.
    const float k = static_cast<float>(size) / 64;
    FillRoundRect(img, k, k, 63 * k, 63 * k, 14 * k, {0.10f, 0.20f, 0.45f, 1}, {0.02f, 0.04f, 0.12f, 1},
                  std::max(1.0f, 3 * k), {0.35f, 0.85f, 1.0f, 1});
    TextStyle style{DejaVuPath("DejaVuSans-Bold.ttf"),
                    static_cast<int>(std::lround(44 * k)),
                    {1.0f, 0.85f, 0.3f, 1},
                    0.02f,
                    0};
    DrawTextCentred(img, "Z", style, size / 2, static_cast<int>(std::lround(48 * k)));
    return img;
}

Image StudioSplashLogo() {
    Image img(900, 420);
    // An emblem: a faceted diamond inside two rings.
    DrawRing(img, 450, 140, 110, 10, {0.85f, 0.3f, 0.9f, 1});
    DrawRing(img, 450, 140, 88, 4, {0.4f, 0.8f, 1.0f, 1});
    const float pts[4][2] = {{450, 70}, {520, 140}, {450, 210}, {380, 140}};
    // The index wraps with % 4, so the fourth line runs back to the first point and closes the
    // diamond.
    for (int i = 0; i < 4; ++i)
        DrawLine(img, pts[i][0], pts[i][1], pts[(i + 1) % 4][0], pts[(i + 1) % 4][1], 8, {1, 1, 1, 1});
    DrawLine(img, 380, 140, 520, 140, 4, {1, 1, 1, 0.8f});
    DrawLine(img, 450, 70, 450, 210, 4, {1, 1, 1, 0.8f});
    TextStyle name{DejaVuPath("DejaVuSans-Bold.ttf"), 96, {1, 1, 1, 1}, 0.0f, 14};
    DrawTextCentred(img, "VAMBELIA", name, 450, 350);
    TextStyle sub{DejaVuPath("DejaVuSans.ttf"), 34, {0.7f, 0.8f, 1.0f, 1}, 0.0f, 20};
    DrawTextCentred(img, "STUDIOS", sub, 450, 402);
    return img;
}

} // namespace orbix::mediagen

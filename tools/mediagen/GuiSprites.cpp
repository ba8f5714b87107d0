/*
 * Paints the pause menu, checkbox and HUD pictures from rounded rectangles, lines, rings and text.
 * Each picture starts out transparent and is layered back to front, so the order of the calls
 * decides what covers what. Coordinates are pixels of the picture itself and must change together
 * with its size.
 */
#include "GuiSprites.h"

#include <cmath>

#include "FontGrid.h"
#include "Shapes.h"
#include "TextDraw.h"

namespace orbix::mediagen {

namespace {
const Color kPanelTop{0.10f, 0.16f, 0.30f, 0.92f};
const Color kPanelBottom{0.03f, 0.05f, 0.12f, 0.92f};
const Color kEdge{0.35f, 0.85f, 1.0f, 1};

TextStyle Label(int size) {
    return {DejaVuPath("DejaVuSans-Bold.ttf"), size, {1, 1, 1, 1}, 0.0f, 2};
}
} // namespace

Image PauseBoxSprite() {
    // Spans the three buttons centred at x 700, 975 and 1250 around the box centre 960.
    Image img(1000, 340);
    FillRoundRect(img, 2, 2, 998, 338, 28, kPanelTop, kPanelBottom, 5, kEdge);
    DrawTextCentred(img, "PAUSED", Label(52), 500, 82);
    DrawLine(img, 200, 104, 800, 104, 3, {0.35f, 0.85f, 1.0f, 0.6f});
    return img;
}

Image MenuButtonSprite(const std::string& label) {
    // 250 wide: the buttons sit 275 apart on one row.
    Image img(250, 90);
    FillRoundRect(img, 2, 2, 248, 88, 20, {0.20f, 0.45f, 0.75f, 1}, {0.06f, 0.16f, 0.35f, 1}, 4, kEdge);
    // The gloss fades from a quarter white to nothing and goes on before the label, which
    // therefore keeps its full brightness.
    FillRoundRect(img, 10, 8, 240, 40, 14, {1, 1, 1, 0.25f}, {1, 1, 1, 0.0f});
    DrawTextCentred(img, label, Label(34), 125, 58);
    return img;
}

Image InvertCheckboxSprite(bool checked) {
    Image img(440, 70);
    FillRoundRect(img, 0, 0, 440, 70, 14, {0, 0, 0, 0.55f}, {0, 0, 0, 0.55f});
    FillRoundRect(img, 8, 8, 62, 62, 8, {0.15f, 0.2f, 0.3f, 1}, {0.05f, 0.08f, 0.12f, 1}, 4, kEdge);
    if (checked) {
        // The two strokes of the tick share the point (31, 50), so they join without a gap.
        DrawLine(img, 18, 36, 31, 50, 8, {0.3f, 1.0f, 0.4f, 1});
        DrawLine(img, 31, 50, 54, 18, 8, {0.3f, 1.0f, 0.4f, 1});
    }
    TextStyle style = Label(34);
    int width = MeasureText("INVERT MOUSE", style);
    // The text call wants a centre, so half the measured width is added to pin the left edge at
    // 80: a width of 300 gives 230.
    DrawTextCentred(img, "INVERT MOUSE", style, 80 + width / 2, 48);
    return img;
}

Image HealthBarFrameSprite() {
    Image img(1010, 50);
    const Color metal{0.55f, 0.6f, 0.68f, 1};
    // The plate is painted whole first. The window is then cut by writing alpha directly, because
    // Blend ignores a source with zero alpha and could never make a hole.
    FillRoundRect(img, 0, 0, 1010, 50, 12, {0.75f, 0.8f, 0.88f, 1}, {0.3f, 0.33f, 0.4f, 1}, 2,
                  {0.1f, 0.1f, 0.12f, 1});
    // The bar shows through this window.
    for (int y = 5; y < 45; ++y)
        for (int x = 30; x < 980; ++x)
            img.At(x, y)[3] = 0;
    // The centres 15 and 995 are the middles of the 30-pixel ends left solid beside the window.
    for (int i = 0; i < 2; ++i) {
        float cx = i == 0 ? 15.0f : 995.0f;
        DrawRing(img, cx, 25, 7, 7, Scale(metal, 0.6f));
        DrawRing(img, cx, 25, 7, 2, {0.1f, 0.1f, 0.12f, 1});
    }
    return img;
}

Image CrosshairSprite() {
    Image img(256, 256);
    const Color white{1, 1, 1, 1};
    DrawRing(img, 128, 128, 90, 8, white);
    DrawRing(img, 128, 128, 6, 6, white);
    for (int i = 0; i < 4; ++i) {
        float a = i * 1.5707963f;
        float dx = std::cos(a), dy = std::sin(a);
        // The arms run from 30 to 120 pixels off the centre, leaving a gap around the dot and 8
        // pixels to the picture's edge.
        DrawLine(img, 128 + dx * 30, 128 + dy * 30, 128 + dx * 120, 128 + dy * 120, 8, white);
    }
    return img;
}

} // namespace orbix::mediagen

// Text: a heading and a wrapped paragraph on the built-in vector font, lines on bitmap font
// images (the engine's own and one from media/fonts), and a line whose letters each have their
// own colour and bob up and down. Escape quits.
#include <cmath>
#include <vector>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

uint32_t AddText(const char* words, float size, float x, float y, int r, int g, int b) {
    const uint32_t text = orbix::CreateText(words);
    orbix::SetTextSize(text, size); // the height of a line in virtual units
    orbix::SetTextPosition(text, x, y);
    orbix::SetTextColor(text, r, g, b, 255);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Text");
    SetVirtualResolution(640, 360);
    SetClearColor(30, 20, 40);

    // Texts made from now on draw with the built-in vector font: smooth at any size.
    UseNewDefaultFonts(1);
    const uint32_t heading = AddText("Vector and bitmap text", 44, 320, 10, 255, 200, 60);
    SetTextAlignment(heading, 1); // centred on its x
    const uint32_t paragraph =
        AddText("A long text wraps at its maximum width. This one is on the built-in vector font, drawn "
                "from outlines at the size asked for.",
                18, 20, 80, 220, 220, 230);
    SetTextMaxWidth(paragraph, 290);

    // Every character of a text can be coloured, turned and moved on its own.
    const uint32_t wave = AddText("Each letter its own colour", 36, 320, 260, 255, 255, 255);
    SetTextAlignment(wave, 1);
    const int letters = static_cast<int>(GetTextString(wave).size());
    for (int i = 0; i < letters; ++i)
        SetTextCharColor(wave, i, 128 + 127 * std::sin(i * 0.5f), 128 + 127 * std::sin(i * 0.5f + 2.1f),
                         128 + 127 * std::sin(i * 0.5f + 4.2f), 255);
    // Character positions are relative to the text; remember where the layout put them.
    std::vector<float> baseY;
    for (int i = 0; i < letters; ++i)
        baseY.push_back(GetTextCharY(wave, i));

    // And from now on with the bitmap font images again: the engine's default one...
    UseNewDefaultFonts(0);
    AddText("Default bitmap font", 16, 340, 84, 90, 220, 255);
    // ...or a font image of the program's own, here the game's.
    const uint32_t score = AddText("SCORE 004250", 30, 340, 130, 255, 255, 255);
    SetTextFontImage(score, LoadImage("fonts/zorl-font-white.png"));

    float time = 0;
    while (loop.Running()) {
        time += GetFrameTime();
        for (int i = 0; i < letters; ++i)
            SetTextCharY(wave, i, baseY[i] + 8 * std::sin(time * 4 + i * 0.4f));
        loop.Sync();
    }
    CloseApplication();
    return 0;
}

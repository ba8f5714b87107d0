// A program outside the engine's tree, built against an installed engine: it opens a window,
// draws a sprite and a text for a few frames and says what it saw.
#include <cstdio>
#include <cstdlib>

#include <orbix/Orbix.h>

int main(int argc, char** argv) {
    using namespace orbix;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 5;
    if (!OpenApplication({.width = 320, .height = 240})) return 1;
    SetVirtualResolution(320, 240);
    const uint32_t square = CreateSprite(CreateImageColor(255, 128, 0, 255));
    SetSpriteSize(square, 64, 64);
    const uint32_t text = CreateText("outside");
    for (int frame = 0; frame < frames && PumpMessages(); ++frame)
        Sync();
    const bool drawn = GetSpriteExists(square) && GetTextExists(text);
    std::printf("sprite %d text %d\n", GetSpriteExists(square), GetTextExists(text));
    CloseApplication();
    return drawn ? 0 : 1;
}

// The smallest Orbix program: a window, a sprite, a text and a sound. Escape quits.
// `--frames N` quits by itself after N frames (the tests use it).
#include <cstdlib>
#include <cstring>

#include <orbix/Orbix.h>

int main(int argc, char** argv) {
    using namespace orbix;
    const int frameLimit = argc == 3 && std::strcmp(argv[1], "--frames") == 0 ? std::atoi(argv[2]) : -1;

    if (!OpenApplication({.width = 1280, .height = 720})) return 1;
    SetWindowTitle("Hello Orbix");
    SetVirtualResolution(1280, 720);
    SetClearColor(20, 30, 60);

    const uint32_t crosshair = CreateSprite(LoadImage("sprites/crosshair-sprite.png"));
    SetSpriteSize(crosshair, 160, 160);
    SetSpritePosition(crosshair, 560, 280);
    const uint32_t hello = CreateText("Hello from Orbix - Escape quits");
    SetTextSize(hello, 48);
    SetTextPosition(hello, 40, 40);
    PlaySound(LoadSound("sounds/coin-pickup-sound.wav"));

    float angle = 0;
    for (int frame = 0; frame != frameLimit && PumpMessages(); ++frame) {
        if (GetRawKeyPressed(27)) break;
        angle += 90.0f * GetFrameTime();
        SetSpriteAngle(crosshair, angle);
        Sync();
    }
    CloseApplication();
    return 0;
}

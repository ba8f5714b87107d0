// The smallest Orbix program: a window, a sprite, a text and a sound. Escape quits.
#include <orbix/Orbix.h>

#include "ExampleLoop.h"

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Hello Orbix");
    // Everything 2D is placed on this canvas, whatever the window's size.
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
    while (loop.Running()) {
        angle += 90.0f * GetFrameTime();
        SetSpriteAngle(crosshair, angle);
        loop.Sync();
    }
    CloseApplication();
    return 0;
}

// Sprites from one sheet of animation frames: an explosion playing in a loop, a strip of its
// single frames, and a crosshair bouncing around the window. Escape quits.
#include <algorithm>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Sprites");
    SetVirtualResolution(640, 360);
    SetClearColor(16, 24, 48);

    // The sheet holds 64 frames of 256 x 256 pixels, row by row; frames count from 1.
    const uint32_t sheet = LoadImage("sprites/explode.png");
    const uint32_t blast = CreateSprite(sheet);
    SetSpriteAnimation(blast, 256, 256, 64);
    SetSpriteSize(blast, 240, 240);
    SetSpritePosition(blast, 10, 0);
    PlaySprite(blast, 24, 1); // 24 frames a second, looping

    // Eight sprites on the same image, each held on one frame: how the explosion develops.
    for (int i = 0; i < 8; ++i) {
        const uint32_t still = CloneSprite(blast);
        StopSprite(still);
        SetSpriteFrame(still, 1 + i * 8);
        SetSpriteSize(still, 72, 72);
        SetSpritePosition(still, 16 + i * 78, 270);
    }
    const char* labels[] = {"PlaySprite: 64 frames, 24 a second", "SetSpriteFrame: 1, 9, 17 ... 57"};
    for (int i = 0; i < 2; ++i) {
        const uint32_t label = CreateText(labels[i]);
        SetTextSize(label, 14);
        SetTextPosition(label, 16, i == 0 ? 8 : 250);
    }

    // A white image tinted green, moved by its velocity every frame and turned as it goes.
    const uint32_t crosshair = LoadSprite("sprites/crosshair-sprite.png");
    SetSpriteSize(crosshair, 64, 64);
    SetSpriteColor(crosshair, 120, 255, 120, 255);
    SetSpritePosition(crosshair, 400, 60);
    float vx = 150, vy = 90; // virtual units a second

    // It bounces inside the box right of the explosion and above the strip (its top left corner
    // stays between these).
    const float left = 260, right = 640 - 64, top = 0, bottom = 250 - 64;

    while (loop.Running()) {
        const float dt = GetFrameTime();
        float x = GetSpriteX(crosshair) + vx * dt, y = GetSpriteY(crosshair) + vy * dt;
        if (x < left || x > right) vx = -vx, x = std::clamp(x, left, right);
        if (y < top || y > bottom) vy = -vy, y = std::clamp(y, top, bottom);
        SetSpritePosition(crosshair, x, y);
        SetSpriteAngle(crosshair, GetSpriteAngle(crosshair) + 120 * dt);
        loop.Sync();
    }
    CloseApplication();
    return 0;
}

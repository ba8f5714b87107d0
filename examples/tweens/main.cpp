// Tweens: one lane for each of the nine easing curves, the same move on each, and a chain of
// four tweens that carries a square around a path, changing its colour on the way. Escape quits.
#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

// The tween commands take the easing curve as a number, 0-8 in this order.
enum Easing : int { Linear, Smooth1, Smooth2, EaseIn1, EaseIn2, EaseOut1, EaseOut2, Bounce, Overshoot };
const char* const kEasingNames[] = {"Linear",   "Smooth1",  "Smooth2", "EaseIn1",  "EaseIn2",
                                    "EaseOut1", "EaseOut2", "Bounce",  "Overshoot"};

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Tweens");
    SetVirtualResolution(640, 360);
    SetClearColor(24, 24, 32);

    // One tween per curve: two seconds from x = 110 to x = 400. A tween is a recipe; playing
    // it on a sprite makes a running copy for that sprite.
    uint32_t laneTween[9], laneSprite[9];
    for (int mode = Linear; mode <= Overshoot; ++mode) {
        const float y = 14 + mode * 38;
        const uint32_t label = CreateText(kEasingNames[mode]);
        SetTextSize(label, 14);
        SetTextPosition(label, 10, y + 5);
        laneSprite[mode] = CreateSprite(0); // no image: a plain coloured square
        SetSpriteSize(laneSprite[mode], 24, 24);
        SetSpriteColor(laneSprite[mode], 255, 80 + mode * 20, 40, 255);
        SetSpritePosition(laneSprite[mode], 110, y);
        laneTween[mode] = CreateTweenSprite(2.0f);
        SetTweenSpriteX(laneTween[mode], 110, 400, mode);
    }

    // The chain plays its tweens one after another: right, down, left, up.
    const uint32_t square = CreateSprite(0);
    SetSpriteSize(square, 32, 32);
    SetSpriteColor(square, 80, 200, 255, 255);
    SetSpritePosition(square, 460, 60);
    const uint32_t chain = CreateTweenChain();
    struct Leg {
        float x0, y0, x1, y1;
        int mode;
    };
    const Leg legs[] = {{460, 60, 580, 60, EaseOut1},
                        {580, 60, 580, 220, Bounce},
                        {580, 220, 460, 220, Smooth1},
                        {460, 220, 460, 60, Overshoot}};
    for (int i = 0; i < 4; ++i) {
        const uint32_t leg = CreateTweenSprite(0.8f);
        SetTweenSpriteX(leg, legs[i].x0, legs[i].x1, legs[i].mode);
        SetTweenSpriteY(leg, legs[i].y0, legs[i].y1, legs[i].mode);
        // Green along the top, sky blue again along the bottom; other legs keep the colour.
        if (i == 0) SetTweenSpriteBlue(leg, 255, 60, Smooth1);
        if (i == 2) SetTweenSpriteBlue(leg, 60, 255, Smooth1);
        AddTweenChainSprite(chain, leg, square, 0.1f); // a short pause before each leg
    }
    const uint32_t chainLabel = CreateText("a chain of 4");
    SetTextSize(chainLabel, 14);
    SetTextPosition(chainLabel, 470, 290);

    while (loop.Running()) {
        // A finished tween is simply played again.
        for (int mode = Linear; mode <= Overshoot; ++mode)
            if (!GetTweenSpritePlaying(laneTween[mode], laneSprite[mode]))
                PlayTweenSprite(laneTween[mode], laneSprite[mode], 0);
        // Starts the chain again once it ended; a playing chain goes on undisturbed.
        PlayTweenChain(chain);
        // Tweens and chains move only when the program advances them, here by the frame's time.
        UpdateAllTweens(GetFrameTime());
        loop.Sync();
    }
    CloseApplication();
    return 0;
}

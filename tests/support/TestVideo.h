#pragma once
// SDL's video on the test display for fixtures that open windows.
#include <SDL2/SDL.h>

namespace orbix::test {

// Connecting to the virtual display very rarely fails in a loaded parallel run: keep trying
// until it accepts or a generous deadline passes. Returns SDL_Init's last result.
inline int StartTestVideo(Uint32 flags) {
    const Uint32 deadline = SDL_GetTicks() + 10000;
    int result = SDL_Init(flags);
    while (result != 0 && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
        SDL_Delay(50);
        result = SDL_Init(flags);
    }
    return result;
}

} // namespace orbix::test

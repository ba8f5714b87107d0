#pragma once
// SDL's video on the test display for fixtures that open windows.
#include <SDL2/SDL.h>

namespace orbix::test {

// Connecting to the virtual display very rarely fails in a loaded parallel run; a few tries a
// moment apart ride that out. Returns SDL_Init's result.
inline int StartTestVideo(Uint32 flags) {
    int result = SDL_Init(flags);
    for (int attempt = 1; result != 0 && attempt < 5; ++attempt) {
        SDL_Delay(200);
        result = SDL_Init(flags);
    }
    return result;
}

}  // namespace orbix::test

// Zindral's entry point: the game window, the engine and the message pump.
#include <SDL2/SDL.h>
#include <malloc.h>

#include <cstdio>

#include "AppFrame.h"
#include "GameApp.h"
#include "WindowIcon.h"
#include "files/FolderCommands.h"
#include "core/frame/FrameCycle.h"
#include "core/frame/FrameTiming.h"
#include "renderer/RendererStartup.h"
#include "window/Window.h"

int main(int, char**) {
    using namespace orbix;
    // The software renderer frees and re-allocates large buffers every frame; returning
    // them to the system each time costs page faults on the next frame.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "zindral: cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    SetWindowPixelFormatHints();
    const ScreenRect screen = PrimaryScreen();
    if (!CreateGameWindow(1024, 768, (screen.width - 1024) / 2, (screen.height - 768) / 2, false)) {
        std::fprintf(stderr, "zindral: cannot create the game window: %s\n", SDL_GetError());
        return 1;
    }
    const bool ownIcon = ShowWorkingFolderIcon();
    SetCompanyName("My Company");

    zindral::GameApp game;
    ConnectWindowToEngine([&game] { return game.Loop(); });
    RunApplicationFrame({
        .startEngine = [ownIcon] {
            InitEngine(GameWindowHandle(), 0, 0);
            if (!ownIcon) ShowShippedIcon();
        },
        .begin = [&game] { game.Begin(); },
        .loop = [&game] { return game.Loop(); },
    });
    game.End();
}

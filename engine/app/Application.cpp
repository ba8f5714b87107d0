#include <orbix/Application.h>

#include <SDL2/SDL.h>
#include <malloc.h>

#include <cerrno>
#include <cstdio>

#include "app/ApplicationFrame.h"
#include "app/WindowIcon.h"
#include "frame/FrameCycle.h"
#include "frame/RendererFactory.h"
#include "platform/linux/window/DisplayLoss.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowEvents.h"
#include "platform/linux/window/WindowProc.h"
#include <orbix/Folders.h>

namespace orbix {
namespace {

bool& SdlOpen() {
    static bool open = false;
    return open;
}

// SDL, the pixel-format wishes and the window, centred on the primary screen.
bool OpenWindow(const AppSettings& settings) {
    // The software rasteriser frees and re-allocates large buffers every frame; returning them
    // to the system each time costs page faults on the next frame.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s: cannot open a display: %s\n", program_invocation_short_name,
                     SDL_GetError());
        return false;
    }
    SdlOpen() = true;
    EndProcessWhenDisplayIsLost();
    SetWindowHintsForRenderer(settings.renderMode, settings.depthBuffer);
    const ScreenRect screen = PrimaryScreen();
    const int x = (screen.width - settings.width) / 2, y = (screen.height - settings.height) / 2;
    if (!CreateGameWindow(settings.width, settings.height, x, y, false)) {
        std::fprintf(stderr, "%s: cannot create the window: %s\n", program_invocation_short_name,
                     SDL_GetError());
        CloseApplication();
        return false;
    }
    return true;
}

// The engine on the window; throws (error mode 2) when start-up fails.
void StartEngine(const AppSettings& settings) {
    // The icon file is looked for in the folder the program was started from, which the
    // engine's start-up replaces with the executable's folder.
    const bool ownIcon = ShowWorkingFolderIcon();
    SetCompanyName(settings.companyName);
    InitEngine(GameWindowHandle(), settings.renderMode, 0);
    if (!ownIcon) ShowShippedIcon();
}

} // namespace

bool OpenApplication(const AppSettings& settings) {
    if (!OpenWindow(settings)) return false;
    ConnectWindowToEngine({});
    try {
        StartEngine(settings);
        AppFrame().engineReady = true;
    } catch (...) {
        ShowUncaughtException();
        CloseApplication();
        return false;
    }
    return true;
}

bool PumpMessages() {
    AppFrameState& frame = AppFrame();
    bool quit = false;
    while (!frame.quitRequested && PumpOneMessage(quit))
        if (quit) frame.quitRequested = true;
    return !frame.quitRequested;
}

void CloseApplication() {
    if (!SdlOpen()) return;
    ShutdownEngine();
    SetWindowProcHooks({});
    DestroyGameWindow();
    AppFrame() = AppFrameState{};
    // What the application started goes; SDL itself once nothing else of the process uses it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    SdlOpen() = false;
}

int RunApplication(const AppSettings& settings, const AppCallbacks& app) {
    if (!OpenWindow(settings)) return 1;
    ConnectWindowToEngine(app.loop);
    RunApplicationFrame({
        .startEngine = [&settings] { StartEngine(settings); },
        .begin = app.begin ? app.begin : [] {},
        .loop = app.loop ? app.loop : [] { return 1; },
    });
    if (app.end) {
        try {
            app.end();
        } catch (...) {
            ShowUncaughtException();
        }
    }
    CloseApplication();
    return 0;
}

} // namespace orbix

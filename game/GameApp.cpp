#include "GameApp.h"

#include <cstdlib>

#include "core/frame/DisplayMapping.h"
#include "core/frame/FrameCycle.h"
#include "core/frame/FrameTiming.h"
#include "core/frame/WindowCommands.h"

namespace orbix {

// The display the game is drawn for: a 1920x1080 canvas at 60 frames per second, full screen.
void GameApp::Begin() {
    SetOrientationAllowed(0, 0, 1, 1);
    SetVirtualResolution(1920, 1080);
    SetSyncRate(60.0f, 0);
    SetScissor(0, 0, 1920, 1080);
    SetWindowSize(1920, 1080, 1);
    SetWindowTitle("Zindral");
}

int GameApp::Loop() {
    Sync();
    return 0;
}

void GameApp::End() {
    ResetEngine();
    std::exit(0);
}

}  // namespace orbix

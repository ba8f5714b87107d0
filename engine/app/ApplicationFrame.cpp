/*
 * Starts the engine and the program under one exception guard, then alternates between window
 * messages and frames. The quitRequested flag in the shared AppFrame() state ends the loop: a quit
 * message, a loop result of 1 and a caught exception each set it.
 */
#include "app/ApplicationFrame.h"

#include <string>

#include "core/ErrorReport.h"
#include "frame/DisplayMapping.h"
#include "platform/linux/window/Clock.h"
#include "platform/linux/window/MessageBox.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowEvents.h"
#include "platform/linux/window/WindowProc.h"
#include "renderer/Renderer.h"
#include <orbix/Desktop.h>

namespace orbix {

void ShowUncaughtException() {
    ShowMessageBox("Error", "Uncaught exception: \n\n" + GetLastErrorText());
}

namespace {

void RunOneFrame(const AppFrameCallbacks& app, AppFrameState& frame) {
    // During an image capture the program's loop is not called; the short sleep keeps the message
    // pump from spinning at full speed.
    if (IsImageCaptureActive()) {
        ActiveClock().SleepMilliseconds(10);
        return;
    }
    frame.inLoop = true;
    if (app.loop() == 1) frame.quitRequested = true;
    frame.inLoop = false;
}

} // namespace

void RunApplicationFrame(const AppFrameCallbacks& app) {
    AppFrameState& frame = AppFrame();
    try {
        app.startEngine();
        frame.engineReady = true;
        app.begin();
    } catch (...) {
        ShowUncaughtException();
        // A failed start still returns normally: the flag set here keeps the loop below from
        // running even one frame.
        frame.quitRequested = true;
    }

    while (!frame.quitRequested) {
        // Every waiting message is handled before the next frame runs.
        bool quit = false;
        if (PumpOneMessage(quit)) {
            if (quit) frame.quitRequested = true;
            // Going back to the loop condition after each message means a quit takes effect before
            // further messages or another frame.
            continue;
        }
        try {
            RunOneFrame(app, frame);
        } catch (...) {
            ShowUncaughtException();
            frame.quitRequested = true;
        }
    }
}

void ConnectWindowToEngine(std::function<int()> runFrame) {
    SetWindowProcHooks({
        .deviceSizeChanged = [] { UpdateDeviceSize(0, 0); },
        .rendererSizeChanged =
            [] {
                if (Renderer* r = CurrentRenderer()) r->SurfaceChanged();
            },
        .runFrame = std::move(runFrame),
    });
}

} // namespace orbix

#include "PauseMenu.h"

#include "GameConstants.h"
#include "Interface.h"
#include "SoundBank.h"
#include "TunnelRun.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

// The pointer's place is in canvas units, so the canvas centre is the middle of any screen.
void CentreSystemMouse() {
    SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
}

void Resume(Game& g) {
    ShowPauseMenu(g.hud, false);
    // The click on RESUME is spent: the screen resumed to must not take it as its own.
    g.session.clickConsumed = true;
    g.session.state = g.session.stateBeforePause;
    // Back to flying: the pointer hides and steers again.
    if (g.session.state == kPlaying) {
        CaptureMouse(g.ship);
        return;
    }
    CentreSystemMouse();
    g.ship.lastPointerX = GetPointerX();
    g.ship.lastPointerY = GetPointerY();
}

} // namespace

void OpenPauseMenu(Game& g, int returnState) {
    ShowPauseMenu(g.hud, true);
    PlayGameSound("sounds/pause-sound.wav");
    ReleaseMouse();
    CentreSystemMouse();
    g.session.stateBeforePause = returnState;
    g.session.state = kPaused;
}

void RunPausedFrame(Game& g) {
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    SpinPickups(g);
    if (!g.input.pointerPressed) return;
    const uint32_t hit = GetSpriteHit(g.input.pointerX, g.input.pointerY);
    if (hit == g.hud.resumeButton) {
        Resume(g);
    } else if (hit == g.hud.restartButton) {
        ShowPauseMenu(g.hud, false);
        g.session.restartRequested = true;
        g.session.state = kGameOver;
    } else if (hit == g.hud.quitButton) {
        g.session.quitRequested = true;
    }
}

} // namespace zindral

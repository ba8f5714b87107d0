#include "PauseMenu.h"

#include <array>

#include "GameConstants.h"
#include "Interface.h"
#include "OptionsScreen.h"
#include "SoundBank.h"
#include "TunnelRun.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

// The buttons in the order the keys go through them: the row of three, then OPTIONS below.
enum Button : int { kResume, kRestart, kQuit, kOptionsButton, kButtonCount };

std::array<uint32_t, kButtonCount> Buttons(const Hud& hud) {
    return {hud.resumeButton, hud.restartButton, hud.quitButton, hud.optionsButton};
}

// The chosen button at full brightness, the others dimmed.
void LightFocus(const Hud& hud) {
    const auto buttons = Buttons(hud);
    for (int i = 0; i < kButtonCount; ++i) {
        const int level = i == hud.pauseFocus ? 255 : 140;
        SetSpriteColor(buttons[i], level, level, level, 255);
    }
}

// The pointer's place is in canvas units, so the canvas centre is the middle of any screen.
void CentreSystemMouse() {
    SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
}

void Resume(Game& g) {
    ShowPauseMenu(g.hud, false);
    // The click or key that resumed is spent: the screen resumed to must not take it as its own.
    g.session.clickConsumed = g.session.menuInputConsumed = true;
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

void Choose(Game& g, int button) {
    switch (button) {
    case kResume:
        Resume(g);
        break;
    case kRestart:
        ShowPauseMenu(g.hud, false);
        g.session.restartRequested = true;
        g.session.state = kGameOver;
        break;
    case kQuit:
        g.session.quitRequested = true;
        break;
    case kOptionsButton:
        ShowPauseMenu(g.hud, false);
        OpenOptions(g, kPaused);
        break;
    }
}

// Left and right go along the row; down goes to OPTIONS and up back to the row's first.
int MovedFocus(int focus, const FrameInput& in) {
    if (in.downPressed) return kOptionsButton;
    if (in.upPressed) return focus == kOptionsButton ? kResume : focus;
    if (focus == kOptionsButton) return focus;
    if (in.leftPressed) return focus > kResume ? focus - 1 : focus;
    if (in.rightPressed) return focus < kQuit ? focus + 1 : focus;
    return focus;
}

void MenuKeys(Game& g) {
    const FrameInput& in = g.input;
    if (in.PausePressed() || in.BackPressed()) {
        Resume(g);
    } else if (in.choosePressed) {
        Choose(g, g.hud.pauseFocus);
    } else {
        g.hud.pauseFocus = MovedFocus(g.hud.pauseFocus, in);
        LightFocus(g.hud);
    }
}

} // namespace

void OpenPauseMenu(Game& g, int returnState) {
    g.hud.pauseFocus = kResume;
    LightFocus(g.hud);
    ShowPauseMenu(g.hud, true);
    PlayGameSound("sounds/pause-sound.wav");
    ReleaseMouse();
    CentreSystemMouse();
    g.session.stateBeforePause = returnState;
    g.session.state = kPaused;
    // The Escape or Start that opened the menu must not close it again in the same frame.
    g.session.menuInputConsumed = true;
}

void ReturnToPauseMenu(Game& g) {
    g.hud.pauseFocus = kOptionsButton;
    LightFocus(g.hud);
    ShowPauseMenu(g.hud, true);
}

void RunPausedFrame(Game& g) {
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    SpinPickups(g);
    if (g.input.pointerPressed && !g.session.clickConsumed) {
        const auto buttons = Buttons(g.hud);
        const uint32_t hit = GetSpriteHit(g.input.pointerX, g.input.pointerY);
        for (int i = 0; i < kButtonCount; ++i)
            if (hit == buttons[i]) Choose(g, i);
    }
    if (g.session.state == kPaused && !g.session.menuInputConsumed) MenuKeys(g);
}

} // namespace zindral

#include "GameLoop.h"

#include "Boss.h"
#include "Handles.h"
#include "Interface.h"
#include "OptionsScreen.h"
#include "PauseMenu.h"
#include "PlayerSettings.h"
#include "PlayerShots.h"
#include "PlayingFrame.h"
#include "SoundBank.h"
#include "StartUp.h"
#include "TunnelRun.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

void ToggleInvert(Game& g, bool invert, const char* sound) {
    PlayGameSound(sound);
    SetInvertMouse(g, invert);
    SavePlayerSettings(g);
    g.session.clickConsumed = true;
}

void StartRun(Game& g) {
    Hud& hud = g.hud;
    if (!g.ship.mouseCaptured) CaptureMouse(g.ship);
    // Forgotten as well as deleted: a later sprite may take the same ID, and the invert
    // setting moves the checkbox only while it exists.
    DeleteSpriteIfExists(hud.invertUncheckedSprite);
    DeleteSpriteIfExists(hud.invertCheckedSprite);
    RemoveTitleOptionsButton(g.options);
    DeleteText(hud.loadingText);
    SetSpriteVisible(hud.crosshairSprite, 1);
    ShowStageMessage(hud, 1);
    DeleteSprite(hud.titleSprite);
    DeleteText(hud.highScoreText);
    PlayGameMusic(Music().main);
    PlayTweenSprite(hud.healthFrameTween, hud.healthFrameSprite, 1);
    PlayTweenSprite(hud.healthBarTween, hud.healthBarSprite, 1);
    g.session.state = kPlaying;
}

void RunReady(Game& g) {
    const Hud& hud = g.hud;
    // The autopilot needs no click: runs follow each other as an attract mode.
    if (g.session.autopilot) {
        StartRun(g);
    } else if (TitleOptionsClicked(g)) {
        OpenOptions(g, kReady);
    } else if (g.input.choosePressed && !g.session.menuInputConsumed) {
        StartRun(g);
    } else if (g.input.pointerPressed) {
        const float x = g.input.pointerX, y = g.input.pointerY;
        if (GetSpriteHit(x, y) == hud.invertUncheckedSprite && !g.session.clickConsumed)
            ToggleInvert(g, true, "sounds/coin-pickup-sound.wav");
        if (GetSpriteHit(x, y) == hud.invertCheckedSprite && !g.session.clickConsumed)
            ToggleInvert(g, false, "sounds/gem-pickup-sound.wav");
        uint32_t hit = GetSpriteHit(x, y);
        if (hit != hud.invertUncheckedSprite && hit != hud.invertCheckedSprite) StartRun(g);
    }
    if (g.input.PausePressed() && !g.session.menuInputConsumed) OpenPauseMenu(g, kReady);
}

// Begin makes the interface's tweens afresh, so the old ones go first.
void DeleteInterfaceTweens(Hud& hud) {
    for (uint32_t* tween :
         {&hud.healthFrameTween, &hud.healthBarTween, &hud.healthResizeTween, &hud.shieldFrameTween,
          &hud.shieldBarTween, &hud.popupTween, &hud.messageTween, &hud.gameOverScoreTween}) {
        if (*tween) DeleteTween(*tween);
        *tween = 0;
    }
}

// Back to the title: what the run made goes, its counters start again and Begin builds the
// title and a first tunnel anew. The settings survive, as do the loaded sounds.
void Restart(Game& g) {
    ReleaseRun(g);
    g.hud.scorePopups.clear();
    g.tunnel.buildCursor = {};
    StopAllMusic();
    g.ship.health = 100.0f;
    g.ship.shield = 0.0f;
    g.weapons.fireInterval = 0.6f;
    g.ship.baseSpeed = 1.5f;
    g.tunnel.segmentCount = 0;
    DeleteAllImages();
    DeleteAllObjects();
    DeleteAllSprites();
    DeleteAllText();
    DeleteInterfaceTweens(g.hud);
    g.hud.gameOverExplosion = 0;
    g.hazards.blockerExplosionSprite = 0;
    g.hud.gameOverText = 0;
    g.session.state = kReady;
    g.tunnel.buildDirection = kPlusZ;
    SaveHighScore(g.hud.score);
    ReleaseMouse();
    g.session.restartRequested = false;
    g.ship.mouseCaptured = false;
    g.hud.score = 0;
    // A run that ended while boosting must not start the next one boosted.
    g.ship.speedOffset = 0.0f;
    g.ship.boostTimer = 0.0f;
    Begin(g);
}

void RunGameOver(Game& g) {
    Hud& hud = g.hud;
    UpdateHUD(hud, g.ship.health, g.ship.shield);
    SpinPickups(g);
    UpdateEnemyBullets(g.weapons, g.effects, g.ship, hud, g.tunnel);
    UpdatePlayerShots(g);
    if (g.input.PausePressed() && !g.session.menuInputConsumed) OpenPauseMenu(g, kGameOver);
    // The text exists only when the run ended by losing; the restart button skips it.
    int alpha = hud.gameOverText ? GetTextColorAlpha(hud.gameOverText) : 0;
    if (hud.gameOverText && alpha < 255) SetTextColorAlpha(hud.gameOverText, alpha + 1);
    if (hud.gameOverExplosion && GetSpriteExists(hud.gameOverExplosion) &&
        !GetSpritePlaying(hud.gameOverExplosion)) {
        DeleteSprite(hud.gameOverExplosion);
        hud.gameOverExplosion = 0;
    }
    RetargetPopups(hud);
    const bool chosen = (g.input.pointerPressed && !g.session.clickConsumed) ||
                        (g.input.choosePressed && !g.session.menuInputConsumed) || g.session.autopilot;
    const bool chosenAfterFadeIn = chosen && alpha + 1 > 250;
    if (chosenAfterFadeIn || g.session.restartRequested) Restart(g);
}

} // namespace

void ReleaseRun(Game& g) {
    ClearTunnel(g);
    ClearProjectiles(g.weapons);
    DeleteSpentEmitters(g.effects);
    ForgetBoss(g.boss);
    g.weapons.disruptorLoaded = false;
}

int Loop(Game& g) {
    const int quit = GameFrame(g);
    Sync();
    return quit;
}

int GameFrame(Game& g) {
    // A redraw while the window is resized during start-up runs a frame before the world exists.
    if (g.session.loading) return 0;
    return PlayFrame(g, ReadFrameInput());
}

int PlayFrame(Game& g, const FrameInput& input) {
    Session& session = g.session;
    if (session.cannotStart) return 1;
    g.input = input;
    // Each block checks the state as it is now, so a state entered earlier in the frame runs too.
    if (session.state == kReady) RunReady(g);
    if (session.state == kOptions) RunOptionsFrame(g);
    if (session.state == kPaused) RunPausedFrame(g);
    if (session.state == kPlaying) RunPlayingFrame(g);
    if (session.state == kGameOver) RunGameOver(g);
    session.clickConsumed = session.menuInputConsumed = false;
    WatchFrameRate(g);
    UpdateAllTweens(g.input.frameTime);
    // A restart that could not build the world again ends the program too.
    return session.quitRequested || session.cannotStart ? 1 : 0;
}

int ReplayLoop(Game& g, const FrameInput& input) {
    const int quit = PlayFrame(g, input);
    // The engine's animations step by the recorded frame time too; Sync would take the live one.
    Update(input.frameTime);
    Render();
    Swap();
    return quit;
}

void SaveRunInPlay(const Game& g) {
    const Session& session = g.session;
    const bool inPlay =
        session.state == kPlaying || (session.state == kPaused && session.stateBeforePause == kPlaying);
    if (inPlay) SaveHighScore(g.hud.score);
}

void End(Game& g) {
    // A run cut short by the window closing, QUIT or a termination signal keeps a record score.
    SaveRunInPlay(g);
    ResetEngine();
    ForgetSoundBank();
}

} // namespace zindral

#include "GameLoop.h"

#include "BestRunWatch.h"
#include "Boss.h"
#include "Handles.h"
#include "HighScore.h"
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
    WithdrawBestRun(g.bestRun);
    if (!g.session.replaying)
        StartRunRecording(g.runRecording, g.session.runSeed, g.session.autopilot, g.settings.invertMouse);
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

} // namespace

// Back to the title: what the run made goes, its counters start again and Begin builds the
// title and a first tunnel anew. The settings survive, as do the loaded sounds.
void ReturnToTitle(Game& g) {
    ReleaseRun(g);
    g.hud.scorePopups.clear();
    g.tunnel.buildCursor = {};
    StopAllMusic();
    g.ship.health = 100.0f;
    g.ship.shield = 0.0f;
    g.weapons.fireInterval = 0.6f;
    // Nothing the last run left may shape the next: the same seed builds the same tunnel and the
    // first shots come alike after any run, as a replay of the next run needs.
    g.weapons.fireTimer = 0.0f;
    g.weapons.alternateCannon = false;
    g.tunnel.lastWasStraight = false;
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
    ReleaseMouse();
    g.session.restartRequested = false;
    g.ship.mouseCaptured = false;
    g.hud.score = 0;
    // A run that ended while boosting must not start the next one boosted.
    g.ship.speedOffset = 0.0f;
    g.ship.boostTimer = 0.0f;
    Begin(g);
}

namespace {

// A live run's score with its recording, the pair a new high score stores; a replay stores
// nothing.
void StoreRunScore(Game& g) {
    if (!g.session.replaying) SaveHighScore(g.hud.score, &g.runRecording);
}

// The run's end: its score is stored, and its recording, kept only with a new high score, goes.
void Restart(Game& g) {
    StoreRunScore(g);
    DropRunRecording(g.runRecording);
    ReturnToTitle(g);
}

// The frame is whole: a live run's recording takes it, and only then does a run that ended in it
// store its score or a restart asked for in it happen, so the recording stored with a record
// holds every frame that made it. A watched run's restart ends the watch instead.
void FinishFrame(Game& g) {
    Session& session = g.session;
    if (!session.replaying) RecordRunFrame(g.runRecording, g.input);
    if (session.runEnded) {
        session.runEnded = false;
        StoreRunScore(g);
    }
    if (session.restartRequested && !Watching(g)) Restart(g);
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
    if (chosen && alpha + 1 > 250) g.session.restartRequested = true;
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
    // A watched best run steps the engine by its recorded frame times itself.
    if (!g.session.loading && Watching(g)) {
        WatchFrame(g);
        return 0;
    }
    const int quit = GameFrame(g);
    Sync();
    return quit;
}

int GameFrame(Game& g) {
    // A redraw while the window is resized during start-up runs a frame before the world exists.
    if (g.session.loading) return 0;
    const FrameInput input = ReadFrameInput();
    if (WatchRequested(g, input)) {
        StartWatching(g);
        return 0;
    }
    return PlayFrame(g, input);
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
    FinishFrame(g);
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

void SaveRunInPlay(Game& g) {
    const Session& session = g.session;
    const bool inPlay =
        session.state == kPlaying || (session.state == kPaused && session.stateBeforePause == kPlaying);
    if (inPlay) StoreRunScore(g);
}

void End(Game& g) {
    // A run cut short by the window closing, QUIT or a termination signal keeps a record score.
    SaveRunInPlay(g);
    ResetEngine();
    ForgetSoundBank();
}

} // namespace zindral

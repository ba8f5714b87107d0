#include "GameLoop.h"

#include <cstdlib>

#include "Boss.h"
#include "Effects.h"
#include "GameConstants.h"
#include "GameState.h"
#include "Hazards.h"
#include "Hud.h"
#include "Player.h"
#include "SoundBank.h"
#include "StartUp.h"
#include "Tunnel.h"
#include "Weapons.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

constexpr int kEscape = 27;

// The pointer's place is in canvas units, so the canvas centre is the middle of any screen.
void CentreSystemMouse() {
    SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
}

void SetPauseMenuVisible(const GameState& g, int visible) {
    for (uint32_t sprite : {g.pauseBoxSprite, g.resumeButton, g.restartButton, g.quitButton})
        SetSpriteVisible(sprite, visible);
}

void OpenPauseMenu(GameState& g, int returnState) {
    SetPauseMenuVisible(g, 1);
    PlayGameSound("sounds/pause-sound.wav");
    ReleaseMouse();
    CentreSystemMouse();
    g.stateBeforePause = returnState;
    g.gameState = kPaused;
}

void ToggleInvert(GameState& g, bool invert, const char* sound) {
    PlayGameSound(sound);
    g.invertMouse = invert;
    uint32_t shown = invert ? g.invertCheckedSprite : g.invertUncheckedSprite;
    uint32_t hidden = invert ? g.invertUncheckedSprite : g.invertCheckedSprite;
    SetSpritePosition(hidden, kOffCanvas, kOffCanvas);
    SetSpritePosition(shown, 1400, 920);
    g.clickConsumed = true;
}

void StartRun(GameState& g) {
    if (!g.mouseCaptured) CaptureMouse();
    DeleteSprite(g.invertUncheckedSprite);
    DeleteSprite(g.invertCheckedSprite);
    DeleteText(g.loadingText);
    SetSpriteVisible(g.crosshairSprite, 1);
    ShowStageMessage(1);
    DeleteSprite(g.titleSprite);
    DeleteText(g.highScoreText);
    PlayMusicOGG(Music().main, 1);
    PlayTweenSprite(g.healthFrameTween, g.healthFrameSprite, 1);
    PlayTweenSprite(g.healthBarTween, g.healthBarSprite, 1);
    g.gameState = kPlaying;
}

void RunReady(GameState& g) {
    // The autopilot needs no click: runs follow each other as an attract mode.
    if (g.autopilot) {
        StartRun(g);
    } else if (GetPointerPressed()) {
        float x = GetPointerX(), y = GetPointerY();
        if (GetSpriteHit(x, y) == g.invertUncheckedSprite && !g.clickConsumed)
            ToggleInvert(g, true, "sounds/coin-pickup-sound.wav");
        if (GetSpriteHit(x, y) == g.invertCheckedSprite && !g.clickConsumed)
            ToggleInvert(g, false, "sounds/gem-pickup-sound.wav");
        uint32_t hit = GetSpriteHit(x, y);
        if (hit != g.invertUncheckedSprite && hit != g.invertCheckedSprite) StartRun(g);
    }
    if (GetRawKeyPressed(kEscape)) OpenPauseMenu(g, kReady);
}

void Resume(GameState& g) {
    SetPauseMenuVisible(g, 0);
    // The click on RESUME is spent: the screen resumed to must not take it as its own.
    g.clickConsumed = true;
    g.gameState = g.stateBeforePause;
    // Back to flying: the pointer hides and steers again.
    if (g.gameState == kPlaying) {
        CaptureMouse();
        return;
    }
    CentreSystemMouse();
    g.lastPointerX = GetPointerX();
    g.lastPointerY = GetPointerY();
}

void RunPaused(GameState& g) {
    UpdateHUD();
    SpinPickups();
    if (!GetPointerPressed()) return;
    uint32_t hit = GetSpriteHit(GetPointerX(), GetPointerY());
    if (hit == g.resumeButton) {
        Resume(g);
    } else if (hit == g.restartButton) {
        SetPauseMenuVisible(g, 0);
        g.restartRequested = true;
        g.gameState = kGameOver;
    } else if (hit == g.quitButton) {
        g.quitRequested = true;
    }
}

void EndRun(GameState& g) {
    SetSpriteVisible(g.crosshairSprite, 0);
    g.gameOverText = CreateText("GAME OVER!");
    SetTextFontImage(g.gameOverText, g.fontSolid);
    SetTextSpacing(g.gameOverText, -15);
    SetTextSize(g.gameOverText, 200);
    SetTextAlignment(g.gameOverText, 1);
    SetTextPosition(g.gameOverText, kCanvasCentreX, 340);
    SetTextColor(g.gameOverText, 255, 255, 0, 0);

    g.gameOverExplosion = CloneSprite(g.explosionTemplate);
    SetSpriteVisible(g.gameOverExplosion, 1);
    SetSpriteScale(g.gameOverExplosion, 10, 10);
    SetSpritePositionByOffset(g.gameOverExplosion, kCanvasCentreX, kCanvasCentreY);
    PlaySprite(g.gameOverExplosion, 30, 0, 1, 64);
    PlayGameSound("sounds/player-explode-sound.wav");
    ShowFinalScore();
    // Stored now, so quitting after a record run keeps it.
    SaveHighScore();
    g.gameState = kGameOver;
}

void RunPlaying(GameState& g, bool lostFocus) {
    SteerAndFire();
    // A player who switches away must not fly on into the walls.
    if (GetRawKeyPressed(kEscape) || lostFocus) OpenPauseMenu(g, kPlaying);
    MovePlayer();
    UpdatePlayerShots();
    UpdateEnemyBullets();
    UpdateEnemies();
    UpdateMines();
    SpinPickups();
    UpdateHUD();
    UpdateTunnel();
    if (BossExists()) UpdateBoss();
    if (g.health <= 0.0f) EndRun(g);
}

// Begin makes the interface's tweens afresh, so the old ones go first.
void DeleteInterfaceTweens(GameState& g) {
    for (uint32_t* tween : {&g.healthFrameTween, &g.healthBarTween, &g.healthResizeTween, &g.shieldFrameTween,
                            &g.shieldBarTween, &g.popupTween, &g.messageTween, &g.gameOverScoreTween}) {
        if (*tween) DeleteTween(*tween);
        *tween = 0;
    }
}

void Restart(GameState& g) {
    ReleaseRun();
    g.scorePopups.clear();
    g.buildCursor = {};
    StopAllMusic();
    g.health = 100.0f;
    g.shield = 0.0f;
    g.fireInterval = 0.6f;
    g.baseSpeed = 1.5f;
    g.segmentCount = 0;
    DeleteAllImages();
    DeleteAllObjects();
    DeleteAllSprites();
    DeleteAllText();
    DeleteInterfaceTweens(g);
    g.gameOverExplosion = 0;
    g.blockerExplosionSprite = 0;
    g.gameOverText = 0;
    g.gameState = kReady;
    g.buildDirection = kPlusZ;
    SaveHighScore();
    ReleaseMouse();
    g.restartRequested = false;
    g.mouseCaptured = false;
    g.score = 0;
    // A run that ended while boosting must not start the next one boosted.
    g.speedOffset = 0.0f;
    g.boostTimer = 0.0f;
    Begin();
}

// Pop-ups still in flight end where the final score now is.
void RetargetPopups(GameState& g) {
    SetTweenTextX(g.popupTween, kCanvasCentreX, GetTextX(g.scoreText), 8);
    SetTweenTextY(g.popupTween, 700, GetTextY(g.scoreText), 4);
}

void RunGameOver(GameState& g) {
    UpdateHUD();
    SpinPickups();
    UpdateEnemyBullets();
    UpdatePlayerShots();
    if (GetRawKeyPressed(kEscape)) OpenPauseMenu(g, kGameOver);
    // The text exists only when the run ended by losing; the restart button skips it.
    int alpha = g.gameOverText ? GetTextColorAlpha(g.gameOverText) : 0;
    if (g.gameOverText && alpha < 255) SetTextColorAlpha(g.gameOverText, alpha + 1);
    if (g.gameOverExplosion && GetSpriteExists(g.gameOverExplosion) &&
        !GetSpritePlaying(g.gameOverExplosion)) {
        DeleteSprite(g.gameOverExplosion);
        g.gameOverExplosion = 0;
    }
    RetargetPopups(g);
    bool clickAfterFadeIn = ((GetPointerPressed() && !g.clickConsumed) || g.autopilot) && alpha + 1 > 250;
    if (clickAfterFadeIn || g.restartRequested) Restart(g);
}

} // namespace

void ReleaseRun() {
    ClearTunnel();
    ClearProjectiles();
    DeleteSpentEmitters();
    ForgetBoss();
}

int Loop() {
    const int quit = GameFrame();
    Sync();
    return quit;
}

int GameFrame() {
    GameState& g = Game();
    // A redraw while the window is resized during start-up runs a frame before the world exists.
    if (g.loading) return 0;
    const bool lostFocus = GetPaused();
    // Each block checks the state as it is now, so a state entered earlier in the frame runs too.
    if (g.gameState == kReady) RunReady(g);
    if (g.gameState == kPaused) RunPaused(g);
    if (g.gameState == kPlaying) RunPlaying(g, lostFocus);
    if (g.gameState == kGameOver) RunGameOver(g);
    g.clickConsumed = false;
    UpdateAllTweens(GetFrameTime());
    return g.quitRequested ? 1 : 0;
}

void End() {
    ResetEngine();
    ForgetSoundBank();
}

} // namespace zindral

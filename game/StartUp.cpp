#include "StartUp.h"

#include <string>

#include "GameConstants.h"
#include "GameState.h"
#include "Hud.h"
#include "Player.h"
#include "SoundBank.h"
#include "Tunnel.h"
#include "World.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

void SetUpScreen() {
    SetOrientationAllowed(0, 0, 1, 1);
    SetVirtualResolution(kCanvasWidth, kCanvasHeight);
    SetSyncRate(60, 0);
    SetScissor(0, 0, kCanvasWidth, kCanvasHeight);
    SetWindowSize(kCanvasWidth, kCanvasHeight, 1);
    SetWindowTitle("Zindral");
}

// The studio logo fades out over four seconds before anything else shows. Window messages are
// handled meanwhile, so closing the window or switching away is not held up by the splash.
void ShowSplash(GameState& g) {
    g.splashSprite = LoadSprite("sprites/vambelia.png");
    SetSpritePositionByOffset(g.splashSprite, kCanvasCentreX, kCanvasCentreY);
    uint32_t fade = CreateTweenSprite(4);
    SetTweenSpriteAlpha(fade, 255, 0, 3);
    PlayTweenSprite(fade, g.splashSprite, 0);
    while (GetSpriteColorAlpha(g.splashSprite) > 0 && PumpMessages()) {
        UpdateAllTweens(GetFrameTime());
        Sync();
    }
    DeleteTween(fade);
}

uint32_t MakeCentredText(const std::string& text, float size, float x, float y) {
    uint32_t id = CreateText(text);
    SetTextSize(id, size);
    SetTextAlignment(id, 1);
    SetTextPosition(id, x, y);
    return id;
}

void ShowTitle(GameState& g) {
    g.titleSprite = CreateSprite(LoadImage("title-screen.png"));
    SetTextDefaultFontImage(LoadImage("fonts/zorl-font-white.png"));
    g.fontSolid = LoadImage("fonts/zorl-font-solid.png");

    g.highScoreText =
        MakeCentredText("HIGH SCORE: " + std::to_string(ReadHighScore()), 100, kCanvasCentreX, 240);
    SetTextFontImage(g.highScoreText, g.fontSolid);
    SetTextSpacing(g.highScoreText, -15);
    SetTextColor(g.highScoreText, 0, 255, 0, 255);

    g.loadingText = MakeCentredText("LOADING...", 120, kCanvasCentreX, 800);
    SetTextFontImage(g.loadingText, g.fontSolid);
    Sync();
}

// 2D depths, smaller nearer: the pause menu above everything of the title and the HUD (texts
// are at 9), its buttons above its box.
constexpr int kPauseButtonDepth = 0;
constexpr int kPauseBoxDepth = 1;
constexpr int kTitleControlDepth = 2;
constexpr int kPlainDepth = 10;
constexpr int kBarDepth = 11;
constexpr int kBackdropDepth = 9000;

uint32_t MakeSprite(const char* file, float x, float y, bool byCentre, bool visible, int depth) {
    uint32_t id = LoadSprite(file);
    if (byCentre) {
        SetSpritePositionByOffset(id, x, y);
    } else {
        SetSpritePosition(id, x, y);
    }
    if (!visible) SetSpriteVisible(id, 0);
    SetSpriteDepth(id, depth);
    return id;
}

uint32_t MakeBar(int red, int green, int blue, float y) {
    uint32_t id = CreateSprite(0);
    SetSpriteColor(id, red, green, blue, 255);
    SetSpriteSize(id, 950, 40);
    SetSpritePosition(id, -1050, y);
    SetSpriteDepth(id, kBarDepth);
    return id;
}

void PlaceInvertCheckbox(GameState& g) {
    uint32_t shown = g.invertMouse ? g.invertCheckedSprite : g.invertUncheckedSprite;
    uint32_t hidden = g.invertMouse ? g.invertUncheckedSprite : g.invertCheckedSprite;
    SetSpritePosition(shown, 1400, 920);
    SetSpritePosition(hidden, kOffCanvas, kOffCanvas);
}

void BuildInterface(GameState& g) {
    // Loaded after the scene set repeating wrap modes as the default, so its texture repeats
    // as it scrolls sideways.
    g.starsSprite = MakeSprite("sprites/stars.png", 0, 0, false, true, kBackdropDepth);
    g.pauseBoxSprite =
        MakeSprite("sprites/gui-pause-box.png", kCanvasCentreX, 340, true, false, kPauseBoxDepth);
    g.resumeButton = MakeSprite("sprites/gui-resume-button.png", 700, 340, true, false, kPauseButtonDepth);
    g.restartButton = MakeSprite("sprites/gui-restart-button.png", 975, 340, true, false, kPauseButtonDepth);
    g.quitButton = MakeSprite("sprites/gui-quit-button.png", 1250, 340, true, false, kPauseButtonDepth);
    g.invertUncheckedSprite =
        MakeSprite("sprites/gui-invert-unchecked.png", 1400, 920, false, true, kTitleControlDepth);
    g.invertCheckedSprite =
        MakeSprite("sprites/gui-invert-checked.png", 1400, 920, false, true, kTitleControlDepth);
    g.healthFrameSprite = MakeSprite("sprites/healthbar.png", -1050, 20, false, true, kPlainDepth);
    g.healthBarSprite = MakeBar(200, 0, 0, 25);
    g.shieldFrameSprite = MakeSprite("sprites/healthbar.png", -1050, 70, false, true, kPlainDepth);
    g.shieldBarSprite = MakeBar(0, 0, 100, 75);

    g.crosshairSprite = LoadSprite("sprites/crosshair-sprite.png");
    SetSpriteScale(g.crosshairSprite, 0.3f, 0.3f);
    SetSpriteColor(g.crosshairSprite, 200, 200, 200, 150);
    SetSpritePositionByOffset(g.crosshairSprite, kCanvasCentreX, kCanvasCentreY);
    SetSpriteVisible(g.crosshairSprite, 0);

    g.explosionTemplate = LoadSprite("sprites/explode.png");
    SetSpriteAnimation(g.explosionTemplate, 256, 256, 64);
    SetSpriteVisible(g.explosionTemplate, 0);

    PlaceInvertCheckbox(g);

    g.scoreText = CreateText("");
    SetTextPosition(g.scoreText, 1500, 1);
    SetTextSize(g.scoreText, 60);
    SetTextSpacing(g.scoreText, -5);
    SetTextColor(g.scoreText, 0, 255, 0, 255);

    g.messageText = CreateText("");
    SetTextAlignment(g.messageText, 1);
    SetTextSpacing(g.messageText, -8);
    SetTextSize(g.messageText, 100);
    SetTextColor(g.messageText, 0, 255, 0, 0);

    g.stageText = MakeCentredText("", 120, kCanvasCentreX, 700);
    SetTextColor(g.stageText, 0, 0, 255, 0);

    g.healthFrameTween = CreateTweenSprite(2);
    SetTweenSpriteX(g.healthFrameTween, -1050, 20, 8);
    g.healthBarTween = CreateTweenSprite(2);
    SetTweenSpriteX(g.healthBarTween, -1050, 50, 8);
    g.healthResizeTween = CreateTweenSprite(0.3f);
    g.shieldFrameTween = CreateTweenSprite(2);
    g.shieldBarTween = CreateTweenSprite(2);
    g.popupTween = CreateTweenText(3);
    SetTweenTextX(g.popupTween, kCanvasCentreX, 1700, 8);
    SetTweenTextY(g.popupTween, 700, -100, 4);
    g.messageTween = CreateTweenText(3);
}

void LoadParticleImages(GameState& g) {
    g.particleImage = LoadImage("sprites/particle.png");
    g.explodeParticleImage = LoadImage("sprites/explode-particle.png");
    LoadImage("sprites/bolt-particle.png");
}

} // namespace

void Begin() {
    GameState& g = Game();
    g.loading = true;
    g.deviceBaseName = GetDeviceBaseName();
    if (HasRenderer()) SetUpScreen();
    UpdateDeviceSize(kCanvasWidth, kCanvasHeight);
    ShowSplash(g);
    ShowTitle(g);
    SetUpScene();
    BuildInterface(g);
    LoadTunnelTextures();
    LoadTemplates();
    LoadParticleImages(g);
    LoadSoundBank();
    LoadEnemyTemplate();
    SetUpShadows();
    CreatePlayer();
    BuildInitialTunnel();
    SetTextString(g.loadingText, "READY TO START!");
    g.loading = false;
}

} // namespace zindral

#include "StartUp.h"

#include <string>

#include "BestRunWatch.h"
#include "GameConstants.h"
#include "HighScore.h"
#include "Interface.h"
#include "OptionsScreen.h"
#include "PlayerSettings.h"
#include "SoundBank.h"
#include "StartUpMedia.h"
#include "TunnelRun.h"
#include "World.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

void SetUpScreen(const Session& session) {
    SetOrientationAllowed(0, 0, 1, 1);
    SetVirtualResolution(kCanvasWidth, kCanvasHeight);
    SetSyncRate(60, 0);
    SetScissor(0, 0, kCanvasWidth, kCanvasHeight);
    ApplyWindowMode(session);
    SetWindowTitle("Zindral");
}

// The studio logo fades out over four seconds before anything else shows. Window messages are
// handled meanwhile, so closing the window or switching away is not held up by the splash.
void ShowSplash(Hud& hud) {
    hud.splashSprite = LoadSprite("sprites/vambelia.png");
    SetSpritePositionByOffset(hud.splashSprite, kCanvasCentreX, kCanvasCentreY);
    uint32_t fade = CreateTweenSprite(4);
    SetTweenSpriteAlpha(fade, 255, 0, 3);
    PlayTweenSprite(fade, hud.splashSprite, 0);
    while (GetSpriteColorAlpha(hud.splashSprite) > 0 && PumpMessages()) {
        UpdateAllTweens(GetFrameTime());
        Sync();
    }
    DeleteTween(fade);
}

void ShowTitle(Hud& hud) {
    hud.titleSprite = CreateSprite(LoadImage("title-screen.png"));
    SetTextDefaultFontImage(LoadFontImage("fonts/zorl-font-white.png"));
    hud.fontSolid = LoadFontImage("fonts/zorl-font-solid.png");

    hud.highScoreText =
        MakeCentredText("HIGH SCORE: " + std::to_string(ReadHighScore()), 100, kCanvasCentreX, 240);
    SetTextFontImage(hud.highScoreText, hud.fontSolid);
    SetTextSpacing(hud.highScoreText, -15);
    SetTextColor(hud.highScoreText, 0, 255, 0, 255);

    hud.loadingText = MakeCentredText("LOADING...", 120, kCanvasCentreX, 800);
    SetTextFontImage(hud.loadingText, hud.fontSolid);
    Sync();
}

} // namespace

void Begin(Game& g) {
    g.session.loading = true;
    g.session.deviceBaseName = GetDeviceBaseName();
    LoadPlayerSettings(g);
    if (HasRenderer()) SetUpScreen(g.session);
    // The size asked for, until the window system reports the one it gave.
    if (g.session.fullScreen)
        UpdateDeviceSize(kCanvasWidth, kCanvasHeight);
    else
        UpdateDeviceSize(g.session.windowWidth, g.session.windowHeight);
    ShowSplash(g.hud);
    ShowTitle(g.hud);
    SetUpScene(g.session.OnDesktop());
    BuildInterface(g.hud, g.settings.invertMouse);
    AddTitleOptionsButton(g.options);
    ApplySettings(g);
    LoadTunnelTextures(g.tunnel);
    const std::string missingPiece = LoadTemplates(g.templates, g.tunnel);
    if (!missingPiece.empty()) {
        // No tunnel, no game: the player is told, and the first frame ends the program.
        g.session.cannotStart = true;
        g.session.loading = false;
        ShowMissingTunnelModel(missingPiece);
        return;
    }
    // The boss round's pick-up is this template itself; disruptor shots are its clones.
    g.boss.disruptorModel = g.templates.disruptor;
    LoadParticleImages(g.effects);
    LoadSoundBank();
    LoadEnemyTemplate(g.templates);
    SetUpShadows();
    CreateShip(g.ship);
    BuildInitialTunnel(g);
    SetTextString(g.hud.loadingText, "READY TO START!");
    OfferBestRun(g);
    g.session.loading = false;
}

} // namespace zindral

#include "PlayingFrame.h"

#include "Autopilot.h"
#include "Boss.h"
#include "GameConstants.h"
#include "PauseMenu.h"
#include "PlayerControls.h"
#include "PlayerSettings.h"
#include "PlayerShots.h"
#include "ShipContact.h"
#include "SoundBank.h"
#include "TunnelRun.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

// A replay flies the recorded controls; a live frame records the ones it flies.
ShipControls Steering(Game& g) {
    if (g.session.replaying) return g.input.steering;
    if (g.session.autopilot)
        return AutopilotControls(g.tunnel, g.hazards, g.ship, g.session.autopilotFiresAlways);
    return ReadPlayerControls(g.ship, g.input.gamepad, g.settings);
}

void SteerAndFire(Game& g) {
    Ship& ship = g.ship;
    ship.controls = g.input.steering = Steering(g);
    TurnShip(ship);
    // D ends the boss at once (a test aid); C inverts the mouse from the next frame.
    if (g.input.endBossPressed) g.boss.health = 0;
    if (g.input.invertPressed) {
        SetInvertMouse(g, !g.settings.invertMouse);
        SavePlayerSettings(g);
    }
    if (ship.controls.fire) {
        // Firing the disruptor ends the boss round's drop.
        const bool disruptor = g.weapons.disruptorLoaded;
        Fire(g.weapons, ship, g.effects, g.boss.disruptorModel);
        if (disruptor) g.boss.dropActive = false;
    }
    BoostAndBrake(ship, g.hud, g.tunnel.segmentCount, g.input.fps);
}

void EndRun(Game& g) {
    Hud& hud = g.hud;
    SetSpriteVisible(hud.crosshairSprite, 0);
    hud.gameOverText = CreateText("GAME OVER!");
    SetTextFontImage(hud.gameOverText, hud.fontSolid);
    SetTextSpacing(hud.gameOverText, -15);
    SetTextSize(hud.gameOverText, 200);
    SetTextAlignment(hud.gameOverText, 1);
    SetTextPosition(hud.gameOverText, kCanvasCentreX, 340);
    SetTextColor(hud.gameOverText, 255, 255, 0, 0);

    hud.gameOverExplosion = CloneSprite(hud.explosionTemplate);
    SetSpriteVisible(hud.gameOverExplosion, 1);
    SetSpriteScale(hud.gameOverExplosion, 10, 10);
    SetSpritePositionByOffset(hud.gameOverExplosion, kCanvasCentreX, kCanvasCentreY);
    PlaySprite(hud.gameOverExplosion, 30, 0, 1, 64);
    PlayGameSound("sounds/player-explode-sound.wav");
    ShowFinalScore(hud);
    // Stored at the end of this frame, so quitting after a record run keeps it, and its
    // recording holds this frame.
    g.session.runEnded = true;
    g.session.state = kGameOver;
}

} // namespace

void RunPlayingFrame(Game& g) {
    SteerAndFire(g);
    // A player who switches away must not fly on into the walls.
    if ((g.input.PausePressed() && !g.session.menuInputConsumed) || g.input.lostFocus)
        OpenPauseMenu(g, kPlaying);
    HandleShipContact(g, MoveShip(g.ship));
    ClearFinishedExplosions(g.hazards);
    UpdatePlayerShots(g);
    UpdateEnemyBullets(g.weapons, g.effects, g.ship, g.hud, g.tunnel);
    UpdateEnemies(g.hazards, g.weapons, g.effects, g.hud, g.templates, g.ship.sphere);
    UpdateMines(g.hazards, g.effects);
    SpinPickups(g);
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    UpdateTunnel(g);
    if (BossExists(g.boss)) UpdateBoss(g.boss, g.ship, g.hud, g.effects, g.tunnel);
    if (g.ship.health <= 0.0f) EndRun(g);
}

} // namespace zindral
